#include "tree/row_insert.h"

#include <string>

namespace tree {

int PrepareInsert(sqlite3* db, std::string_view table, Statement* statement) {
  const std::string name(table);
  int rc = Prepare(db, "SELECT * FROM " + name, statement);
  if (rc != SQLITE_OK) return rc;
  const int columns = sqlite3_column_count(statement->stmt);
  std::string sql = "INSERT INTO " + name + " VALUES (";
  for (int c = 0; c < columns; ++c) sql += c == 0 ? "?" : ", ?";
  return Prepare(db, sql + ")", statement);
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

int RowValues::Insert() {
  // A column left unbound would keep the previous row's value.
  if (rc == SQLITE_OK && column != sqlite3_bind_parameter_count(stmt)) rc = SQLITE_RANGE;
  const int result = rc == SQLITE_OK ? sqlite3_step(stmt) : rc;
  sqlite3_reset(stmt);
  column = 0;
  rc = SQLITE_OK;
  return result;
}

}  // namespace tree
