// Benchmark: the tree file of a generated tree of 100,000 persons (two names, four events with
// dates and places, a note and a citation each; 50,000 families with their marriage). Prints the
// wall time and the peak memory (ru_maxrss) of WriteTreeFile and of ReadTreeFile, each in a
// process of its own, the file's size, and the time SQLite's integrity check takes of the read.
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/generated_tree.h"
#include "tests/support/temp_dir.h"
#include "tree/tree_store.h"

namespace {

constexpr int kPersons = 100000;

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs `phase` in a child process, so that each phase's peak memory is its own.
template <typename Phase>
bool InChild(Phase phase) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    const bool done = phase();
    std::fflush(stdout);
    _exit(done ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool WritePhase(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  const tree::FamilyTree tree = testtree::GeneratedTree(kPersons);
  const double built = Seconds(start);
  const double model_mb = PeakMb();
  start = std::chrono::steady_clock::now();
  const tree::StoreResult result = tree::WriteTreeFile(path, tree);
  const double wrote = Seconds(start);
  if (result.status != tree::StoreStatus::kOk) {
    std::printf("WriteTreeFile failed: %s\n", result.detail.c_str());
    return false;
  }
  std::printf("  model built in memory   %6.2f s   peak %7.1f MB\n", built, model_mb);
  std::printf("  WriteTreeFile           %6.2f s   peak %7.1f MB (%.1f MB more than the model)\n",
              wrote, PeakMb(), PeakMb() - model_mb);
  return true;
}

bool ReadPhase(const std::string& path) {
  const auto start = std::chrono::steady_clock::now();
  tree::FamilyTree tree;
  const tree::StoreResult result = tree::ReadTreeFile(path, &tree);
  const double read = Seconds(start);
  if (result.status != tree::StoreStatus::kOk) {
    std::printf("ReadTreeFile failed: %s\n", result.detail.c_str());
    return false;
  }
  std::printf("  ReadTreeFile            %6.2f s   peak %7.1f MB (%zu persons, %zu families)\n",
              read, PeakMb(), tree.persons.size(), tree.families.size());
  return true;
}

bool IntegrityPhase(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const auto start = std::chrono::steady_clock::now();
  const int rc = sqlite3_exec(db, "PRAGMA integrity_check", nullptr, nullptr, nullptr);
  std::printf("  of which integrity_check %5.2f s\n", Seconds(start));
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

}  // namespace

int main() {
  testdb::TempDir dir;
  const std::string path = dir.File(tree::kTreeFileName);
  std::printf("Tree file of %d generated persons\n", kPersons);
  if (!InChild([&] { return WritePhase(path); })) return 1;
  std::printf("  file size               %6.1f MB\n",
              static_cast<double>(std::filesystem::file_size(path)) / (1024.0 * 1024.0));
  if (!InChild([&] { return ReadPhase(path); })) return 1;
  if (!InChild([&] { return IntegrityPhase(path); })) return 1;
  return 0;
}
