/*
 * Gives a test a directory of its own and a way to work inside it, both undone by destructors.
 * Where a scope uses both, declare the ScopedChdir after the TempDir, so that the process leaves
 * the directory before it is removed.
 */
#include "tests/support/temp_dir.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace testdb {

TempDir::TempDir() {
  const char* base = getenv("TMPDIR");
  std::string templ =
      std::string(base != nullptr && *base != 0 ? base : "/tmp") + "/gedcom-test-XXXXXX";
  // mkdtemp replaces the X's in place, so templ then holds the real name.
  if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = templ;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Without owner rights on the directory, remove_all could not list or delete its entries.
  std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path, ec);
}

std::vector<std::string> TempDir::Entries() const {
  return EntriesOf(path);
}

std::vector<std::string> EntriesOf(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ScopedChdir::ScopedChdir(const std::string& dir) {
  char buf[4096];
  if (getcwd(buf, sizeof buf) == nullptr) throw std::runtime_error("getcwd failed");
  previous = buf;
  if (chdir(dir.c_str()) != 0) throw std::runtime_error("chdir " + dir + " failed");
}

ScopedChdir::~ScopedChdir() {
  if (chdir(previous.c_str()) != 0) {
  }
}

}  // namespace testdb
