#pragma once
// Owning handles for an SQLite connection and its statements, and the calls that the writer and
// the reader share. Every SQL text here is our own; values only ever go through bound
// parameters.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace tree {

// A connection, closed at the end of its scope. Declare its statements after it, so that they
// are finalized first.
struct Connection {
  sqlite3* db = nullptr;
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
};

// A prepared statement, finalized at the end of its scope.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  Statement() = default;
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
};

// Why `path` cannot name a file at all ("nom de fichier vide", an embedded NUL), "" when it can.
std::string_view UnusablePath(const std::string& path);

// sqlite3_open_v2 with `flags`, for a path that UnusablePath accepts. A relative path is opened as
// "./path", so that a name that begins with "file:" is never taken for an SQLite URI (the system's
// SQLite reads URIs), and no other name than the one given is ever opened. On failure the
// connection may still be there, to tell the error; it is closed with the handle.
int OpenDatabase(const std::string& path, int flags, Connection* connection);

// Prepares one statement of ours; the result code of SQLite.
int Prepare(sqlite3* db, std::string_view sql, Statement* statement);

// Runs one statement of ours that returns no rows, or only rows to pass over (a PRAGMA).
int Execute(sqlite3* db, std::string_view sql);

// The number an integer PRAGMA answers (user_version, application_id); SQLite's result code.
int PragmaInteger(sqlite3* db, std::string_view pragma, long long* value);

}  // namespace tree
