// How long the file picker takes to list a big directory: 5000 files (8.3 names, then long
// names that need aliases) relisted as the dialog does after every change of place, pattern or
// option, with the options off and with "Trié" and "Tout" on. Prints the time per relisting.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/host_tree.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "ui/windows.h"

namespace {

constexpr int kFiles = 5000;
constexpr int kRuns = 9;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Timing {
  double best, median;
  int lines;
};

Timing TimeRelisting() {
  std::vector<double> runs;
  picker::State s;
  s.name_part = "*.*";
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    picker::Relist(s);
    runs.push_back(NowMs() - start);
  }
  std::sort(runs.begin(), runs.end());
  return Timing{runs.front(), runs[runs.size() / 2], s.count};
}

void Report(const char* what, const Timing& t) {
  std::printf("  %-34s %8.1f ms median  %8.1f ms best  (%d lines)\n", what, t.median, t.best,
              t.lines);
}

void Measure(const char* names, bool long_names) {
  HostTree tree;
  char name[32];
  for (int i = 1; i <= kFiles; ++i) {
    if (long_names)
      std::snprintf(name, sizeof name, "photo de vacances %04d.jpeg", i);
    else
      std::snprintf(name, sizeof name, "F%05d.TXT", i);
    tree.MakeFile(name, static_cast<uint64_t>(i));
  }
  for (int i = 1; i <= 20; ++i) tree.MakeDir("DIR" + std::to_string(i));
  tree.Enter("");
  std::printf("%d files with %s, 20 directories:\n", kFiles, names);
  TheFilePickerOptions() = FilePickerOptions{};
  Report("options off", TimeRelisting());
  TheFilePickerOptions().sorted = true;
  TheFilePickerOptions().all = true;
  Report("\"Tri\xc3\xa9\" and \"Tout\" on", TimeRelisting());
  TheFilePickerOptions() = FilePickerOptions{};
}

}  // namespace

int main() {
  InitWindows(10, 10, 20, 50, 20);  // the relisting puts the scroll bar's thumb back
  Measure("8.3 names", false);
  Measure("long names (aliases)", true);
  return 0;
}
