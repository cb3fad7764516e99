#pragma once
// Inserting rows: one prepared INSERT per table that takes many rows at a time (a statement run
// costs more than the row it inserts), its values bound in the order of the table's columns,
// texts with their length (an embedded NUL or any other byte goes in unchanged).
#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "tree/sqlite_handles.h"

namespace tree {

// Rows inserted by one run of the statement.
constexpr int kRowsPerInsert = 64;

// Prepares, for a table of ours already created,
//   INSERT INTO <table> SELECT * FROM (VALUES (?, ...), ... kRowsPerInsert rows) LIMIT ?
// (the limit lets a last run insert fewer rows). *columns is the table's number of columns.
int PrepareInsert(sqlite3* db, std::string_view table, Statement* statement, int* columns);

// The values of rows, bound one column after the other, inserted kRowsPerInsert at a time; the
// first failure is kept. A text is not copied: it must stay as it is until Flush.
struct RowValues {
  RowValues(sqlite3_stmt* statement, int columns_per_row)
      : stmt(statement), columns(columns_per_row) {}
  sqlite3_stmt* stmt;
  int columns;
  int column = 0;  // the columns bound so far, of every row not yet inserted
  int rows = 0;    // the rows bound, not yet inserted
  int rc = SQLITE_OK;

  void Text(std::string_view text);
  void Integer(int64_t value);
  void Null();
  void Link(int index);     // an index in the model: -1 is NULL, else the row id index + 1
  void Number(int number);  // a record number: 0 (none) is NULL

  // Ends a row, every column bound; inserts the rows when there are enough for a run:
  // SQLITE_DONE, or the failure.
  int EndRow();
  // Inserts the rows still waiting: SQLITE_DONE, or the failure.
  int Flush();
};

}  // namespace tree
