// What a terminal costs the export: a generated 1000-person database exported without a terminal
// and on a pseudo-terminal (80 x 25 and 100 x 30) whose output is read and thrown away. Prints
// the time per run and the bytes sent to the terminal per person.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/generated_family.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kPersons = 1000;
constexpr int kRuns = 7;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One run with standard input and output on /dev/null: no terminal at all.
bool RunHeadless(const std::string& dir, double* ms) {
  const double start = NowMs();
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // A process without a controlling terminal, so that nothing can reach one.
    ::setsid();
    ::execl(GEDCOM_TXT_BINARY, GEDCOM_TXT_BINARY, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  *ms = NowMs() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool RunOnTerminal(const std::string& dir, int rows, int cols, double* ms, long long* bytes) {
  const double start = NowMs();
  testpty::PtyProcess program(GEDCOM_TXT_BINARY, dir, rows, cols);
  if (program.pid < 0) return false;
  *bytes = program.DrainToEnd(60000);
  const int status = program.Wait(60000);
  *ms = NowMs() - start;
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  testdb::TempDir dir;
  testdb::WriteGeneratedDatabase(dir.path, kPersons);
  std::printf("export of %d persons, %d runs each, median time per run\n", kPersons, kRuns);

  std::vector<double> times;
  for (int run = 0; run < kRuns; ++run) {
    double ms = 0;
    if (!RunHeadless(dir.path, &ms)) {
      std::fprintf(stderr, "headless run failed\n");
      return 1;
    }
    times.push_back(ms);
  }
  std::printf("  headless          %8.1f ms\n", Median(times));

  for (const auto& [rows, cols] : {std::pair{25, 80}, std::pair{30, 100}}) {
    times.clear();
    std::vector<double> byte_counts;
    for (int run = 0; run < kRuns; ++run) {
      double ms = 0;
      long long bytes = 0;
      if (!RunOnTerminal(dir.path, rows, cols, &ms, &bytes)) {
        std::fprintf(stderr, "terminal run %dx%d failed\n", cols, rows);
        return 1;
      }
      times.push_back(ms);
      byte_counts.push_back(static_cast<double>(bytes));
    }
    const double bytes = Median(byte_counts);
    std::printf("  terminal %3dx%-3d  %8.1f ms  %9.0f bytes sent, %7.1f bytes per person\n", cols,
                rows, Median(times), bytes, bytes / kPersons);
  }
  return 0;
}
