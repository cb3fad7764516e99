#include "tree/sqlite_handles.h"

namespace tree {

Connection::~Connection() {
  sqlite3_close_v2(db);
}

Statement::~Statement() {
  sqlite3_finalize(stmt);
}

std::string_view UnusablePath(const std::string& path) {
  if (path.empty()) return "nom de fichier vide";
  // SQLite takes a C string, so it would stop at the NUL and open a shorter name.
  if (path.find('\0') != std::string::npos) return "nom de fichier contenant un caractère nul";
  return "";
}

int OpenDatabase(const std::string& path, int flags, Connection* connection) {
  if (!UnusablePath(path).empty()) return SQLITE_CANTOPEN;
  const std::string name = path[0] == '/' ? path : "./" + path;
  return sqlite3_open_v2(name.c_str(), &connection->db, flags, nullptr);
}

int Prepare(sqlite3* db, std::string_view sql, Statement* statement) {
  // Finalizing first lets one handle be prepared repeatedly without a leak, as PrepareInsert does;
  // a null statement is a no-op.
  sqlite3_finalize(statement->stmt);
  statement->stmt = nullptr;
  return sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement->stmt,
                            nullptr);
}

int Execute(sqlite3* db, std::string_view sql) {
  Statement statement;
  int rc = Prepare(db, sql, &statement);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int PragmaInteger(sqlite3* db, std::string_view pragma, long long* value) {
  Statement statement;
  int rc = Prepare(db, pragma, &statement);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(statement.stmt);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
  *value = sqlite3_column_int64(statement.stmt, 0);
  return SQLITE_OK;
}

}  // namespace tree
