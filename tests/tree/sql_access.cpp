/*
 * Opens a SQLite file for a test, runs statements or fetches one value, and reports failures to
 * open, run or prepare through GoogleTest's non-fatal ADD_FAILURE, so the calling test goes on.
 */
#include "tests/tree/sql_access.h"

#include <gtest/gtest.h>

namespace testtree {

SqlFile::SqlFile(const std::string& path, bool create) {
  const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK)
    ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
}

SqlFile::~SqlFile() {
  // A failed open usually still leaves a handle to release; closing null does nothing.
  sqlite3_close_v2(db);
}

void SqlFile::Run(const std::string& sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
    ADD_FAILURE() << sql << ": " << (message != nullptr ? message : "?");
  sqlite3_free(message);
}

std::string SqlFile::Value(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string value;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
  } else if (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Asked for after the text, the byte count is that of its UTF-8 form, and what follows an
    // embedded NUL is kept.
    value = text != nullptr ? std::string(text, sqlite3_column_bytes(stmt, 0)) : "NULL";
  }
  sqlite3_finalize(stmt);
  return value;
}

}  // namespace testtree
