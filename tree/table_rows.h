#pragma once
// Reading one table of ours row by row in the order of its key, every value checked, so that
// what the reader builds can be trusted: a value of another type, a NULL where a value belongs,
// a number out of its range or a link to no row is damage, with a detail that names the table,
// the row and the column. The columns are read in the order of the table's creation statement.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tree/sqlite_handles.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace tree {

struct TableRows {
  std::string_view table;
  Statement statement;
  int64_t row = 0;  // rows read so far, the current one included
  int column = 0;   // columns read of the current row
  StoreResult failure;

  // The next row: false at the end, or on a failure (then `failure` says what).
  bool Next();

  std::string Text();
  int64_t Integer(int64_t low, int64_t high);
  int Int() { return static_cast<int>(Integer(INT32_MIN, INT32_MAX)); }
  bool Flag();
  // A link to one of `rows` rows: its index in the model, -1 for NULL (Link) or damage
  // (RequiredLink).
  int Link(size_t rows);
  int RequiredLink(size_t rows);
  int Number();  // a record number: NULL is 0
  // The row's id, which must be its rank (ids are the model's indices + 1).
  void Id();
  // The row's position within its owner, which must come right after the `count` before it.
  void Position(size_t count);

  // Records damage at the current column (the first damage found is kept).
  void Damage(const std::string& what);
  bool Ok() const { return failure.status == StoreStatus::kOk; }
};

// Prepares "SELECT * FROM <table> ORDER BY <key>".
bool OpenTableRows(sqlite3* db, const TableSchema& table, TableRows* rows);

// What a failure of SQLite while reading makes of the file: damaged, locked, or unreadable.
StoreStatus ReadFailureStatus(int rc);

}  // namespace tree
