#pragma once
// Inserting rows: one prepared INSERT per table, its values bound in the order of the table's
// columns, texts with their length (an embedded NUL or any other byte goes in unchanged).
#include <sqlite3.h>

#include <cstdint>
#include <string_view>

#include "tree/sqlite_handles.h"

namespace tree {

// Prepares "INSERT INTO <table> VALUES (?, ...)" with one parameter per column of the table
// (one of ours, already created).
int PrepareInsert(sqlite3* db, std::string_view table, Statement* statement);

// The values of one row, bound one column after the other; the first failure is kept.
struct RowValues {
  explicit RowValues(sqlite3_stmt* statement) : stmt(statement) {}
  sqlite3_stmt* stmt;
  int column = 0;  // the columns bound so far
  int rc = SQLITE_OK;

  void Text(std::string_view text);
  void Integer(int64_t value);
  void Null();
  void Link(int index);     // an index in the model: -1 is NULL, else the row id index + 1
  void Number(int number);  // a record number: 0 (none) is NULL

  // Inserts the row, every column bound, and readies the statement for the next one:
  // SQLITE_DONE, or the failure.
  int Insert();
};

}  // namespace tree
