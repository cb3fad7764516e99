#pragma once
// Direct access to a tree file through SQLite, for tests that look at what was written or plant
// damage in it as another program would.
#include <sqlite3.h>

#include <string>

namespace testtree {

struct SqlFile {
  // An existing file, or a new one with `create`.
  explicit SqlFile(const std::string& path, bool create = false);
  ~SqlFile();
  SqlFile(const SqlFile&) = delete;
  SqlFile& operator=(const SqlFile&) = delete;

  // Runs statements that return nothing; a failure fails the test with SQLite's message.
  void Run(const std::string& sql);
  // The first column of the first row, as text ("NULL" for NULL, "" with no row).
  std::string Value(const std::string& sql);

  sqlite3* db = nullptr;
};

}  // namespace testtree
