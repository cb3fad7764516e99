// What a terminal costs the export. A generated 1000-person database exported without a terminal
// and on pseudo-terminals of 80 x 25, 100 x 30 and 200 x 60 whose output is read and thrown
// away: the time and the bytes sent per run and per person. Then the sample exported with every
// record read slowed down, so that each person's progress goes out as a frame of its own: the
// size of those update frames.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/generated_family.h"
#include "tests/support/next_program.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_binary.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kPersons = 1000;
constexpr int kRuns = 7;
constexpr std::pair<int, int> kSizes[] = {{25, 80}, {30, 100}, {60, 200}};  // rows, columns

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One run with standard input and output on /dev/null: no terminal at all.
bool RunHeadless(const std::string& dir, double* ms) {
  *ms = testdb::TimedDetachedRunMs(GEDCOM_TXT_BINARY, dir);
  return *ms >= 0;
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

// What the slowed export sends, cut into frames: the frames come tens of milliseconds apart,
// while the reads of one frame follow each other at once.
bool ReadFramesOfSlowExport(const std::string& dir, int rows, int cols,
                            std::vector<std::string>* frames) {
  testpty::PtyProcess program(SLOW_EXPORT_BINARY, dir, rows, cols);
  if (program.pid < 0) return false;
  double last_read_ms = -1e9;
  for (;;) {
    pollfd p{program.master, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    char buf[65536];
    const ssize_t n = ::read(program.master, buf, sizeof buf);
    if (n <= 0) break;
    const double now = NowMs();
    if (now - last_read_ms > 2 || frames->empty()) frames->emplace_back();
    frames->back().append(buf, static_cast<size_t>(n));
    last_read_ms = now;
  }
  const int status = program.Wait(10000);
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
  std::printf("export of %d persons, %d runs each, median time and bytes per run\n", kPersons,
              kRuns);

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

  for (const auto& [rows, cols] : kSizes) {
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
    std::printf("  terminal %3dx%-3d  %8.1f ms  %9.0f bytes per run, %7.1f bytes per person\n",
                cols, rows, Median(times), bytes, bytes / kPersons);
  }

  // Every person shown: the sample (varied names, several marriages), reads slowed down.
  testdb::TempDir sample;
  const testdb::SampleDatabase db = testdb::SampleFamily();
  testdb::WriteDatabase(sample.path, db.persons, db.families);
  testdb::InstallNextProgram(sample.path);
  std::printf("the sample's %zu persons, each shown in a frame of its own (slowed reads)\n",
              db.persons.size());
  for (const auto& [rows, cols] : kSizes) {
    std::vector<std::string> frames;
    if (!ReadFramesOfSlowExport(sample.path, rows, cols, &frames)) {
      std::fprintf(stderr, "slowed run %dx%d failed\n", cols, rows);
      return 1;
    }
    // The whole screen goes out first (with the modes, perhaps), the hand-over last.
    auto first = std::find_if(frames.begin(), frames.end(),
                              [](const std::string& f) { return f.size() > 1000; });
    auto last = std::find_if(frames.begin(), frames.end(), [](const std::string& f) {
      return f.find("\x1b[?25h") != std::string::npos;
    });
    if (first == frames.end() || last == frames.end() || first >= last) {
      std::fprintf(stderr, "slowed run %dx%d: no whole screen before the hand-over\n", cols, rows);
      return 1;
    }
    std::vector<double> sizes;
    size_t largest = 0;
    for (auto f = first + 1; f != last; ++f) {
      sizes.push_back(static_cast<double>(f->size()));
      largest = std::max(largest, f->size());
    }
    if (sizes.empty()) sizes.push_back(0);
    std::printf(
        "  terminal %3dx%-3d  whole screen %5zu bytes; %2zu update frames: median %5.1f, "
        "largest %4zu bytes\n",
        cols, rows, first->size(), static_cast<size_t>(last - first - 1), Median(sizes), largest);
  }
  return 0;
}
