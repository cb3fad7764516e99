#pragma once
// A temporary directory for one test, removed with everything in it at the end.
#include <string>
#include <vector>

namespace testdb {

struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string path;
  std::string File(const std::string& name) const { return path + "/" + name; }
  // Names of the entries, sorted.
  std::vector<std::string> Entries() const;
};

// Names of the entries of any directory, sorted.
std::vector<std::string> EntriesOf(const std::string& dir);

// Changes the working directory for a scope and changes back at its end.
struct ScopedChdir {
  explicit ScopedChdir(const std::string& dir);
  ~ScopedChdir();
  ScopedChdir(const ScopedChdir&) = delete;
  ScopedChdir& operator=(const ScopedChdir&) = delete;
  std::string previous;
};

}  // namespace testdb
