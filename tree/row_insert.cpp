#include "tree/row_insert.h"

#include <string>

namespace tree {

int PrepareInsert(sqlite3* db, std::string_view table, Statement* statement, int* columns) {
  const std::string name(table);
  int rc = Prepare(db, "SELECT * FROM " + name, statement);
  if (rc != SQLITE_OK) return rc;
  *columns = sqlite3_column_count(statement->stmt);
  std::string row = "(?";
  for (int c = 1; c < *columns; ++c) row += ", ?";
  row += ")";
  std::string sql = "INSERT INTO " + name + " SELECT * FROM (VALUES " + row;
  for (int r = 1; r < kRowsPerInsert; ++r) sql += ", " + row;
  return Prepare(db, sql + ") LIMIT ?", statement);
}

void RowValues::Text(std::string_view text) {
  // A null pointer would bind NULL, not an empty text.
  const char* bytes = text.empty() ? "" : text.data();
  const int r = sqlite3_bind_text64(stmt, ++column, bytes, text.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = r;
}

void RowValues::Integer(int64_t value) {
  const int r = sqlite3_bind_int64(stmt, ++column, value);
  if (rc == SQLITE_OK) rc = r;
}

void RowValues::Null() {
  const int r = sqlite3_bind_null(stmt, ++column);
  if (rc == SQLITE_OK) rc = r;
}

void RowValues::Link(int index) {
  index < 0 ? Null() : Integer(int64_t{index} + 1);
}

void RowValues::Number(int number) {
  number == 0 ? Null() : Integer(number);
}

int RowValues::EndRow() {
  // A column left unbound would keep the value of a row before.
  if (rc == SQLITE_OK && column != (rows + 1) * columns) rc = SQLITE_RANGE;
  if (rc != SQLITE_OK) return rc;
  return ++rows == kRowsPerInsert ? Flush() : SQLITE_DONE;
}

int RowValues::Flush() {
  if (rc == SQLITE_OK && rows > 0) {
    // The rows bound before this run's, beyond the limit, are not inserted.
    rc = sqlite3_bind_int(stmt, kRowsPerInsert * columns + 1, rows);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  column = rows = 0;
  return rc == SQLITE_OK ? SQLITE_DONE : rc;
}

}  // namespace tree
