// Benchmark: gedcom-import on generated trees of 25,000, 50,000 and 100,000 persons
// (testdb::GeneratedGedcom: about 400 bytes of GEDCOM each, as genealogy programs write them:
// names with their parts, events with dates and places, a note or a source here and there,
// change dates), the four files and the tree file GEDCOM.sqlite written. Prints the file size,
// the wall time and the peak memory (the child's ru_maxrss) of each run, and the time per
// megabyte, to show that the cost grows linearly. The aim for 100,000 persons: under 2 s and
// 300 MB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/generated_family.h"
#include "tests/support/temp_dir.h"

int main() {
  std::printf("gedcom-import on generated trees\n");
  std::printf("%10s %10s %10s %12s %10s %10s\n", "persons", "MB", "seconds", "peak MB", "s per MB",
              "tree MB");
  for (int persons : {25000, 50000, 100000}) {
    testdb::TempDir dir;
    const std::string ged = testdb::GeneratedGedcom(persons);
    testdb::WriteBytes(dir.File("tree.ged"), ged);
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path.c_str()) != 0) _exit(127);
      freopen("/dev/null", "w", stdout);
      execl(GEDCOM_IMPORT_BINARY, GEDCOM_IMPORT_BINARY, "tree.ged", static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::printf("gedcom-import failed on %d persons\n", persons);
      return 1;
    }
    const double mb = static_cast<double>(ged.size()) / (1024.0 * 1024.0);
    const double tree_mb =
        static_cast<double>(testdb::ReadBytes(dir.File("GEDCOM.sqlite")).size()) /
        (1024.0 * 1024.0);
    std::printf("%10d %10.1f %10.2f %12.1f %10.3f %10.1f\n", persons, mb, seconds,
                static_cast<double>(usage.ru_maxrss) / 1024.0, seconds / mb, tree_mb);
  }
  return 0;
}
