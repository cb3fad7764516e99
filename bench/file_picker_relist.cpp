// How long the file picker takes to relist a big directory: 5000 files (8.3 names, then long
// names that need aliases) and 20 directories, relisted and drawn as the dialog does after
// every change of place, pattern or option, in both layouts, with each option and with all of
// them on. Prints the time per relisting, and its ratio to the 40 ms a relisting may take.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/screen.h"
#include "tests/support/host_tree.h"
#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "ui/buttons.h"
#include "ui/windows.h"

namespace {

constexpr int kFiles = 5000;
constexpr int kDirectories = 20;
constexpr int kRuns = 15;
constexpr double kTargetMs = 40;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Timing {
  double best, median;
  int lines;
};

// The dialog's window and scroll bar, which the relisting and the drawing use.
int OpenDialog() {
  const int w = NextFreeWindow();
  OpenWindow(w, 5, 11, 21, 70, 0, 7, 0, 7, 15, true, true, false, true, kBorderSingleShadow,
             "Fichier");
  OpenButton(picker::kScrollBar, 0, "", 5, 45, 16, 45, kButtonScrollBar);
  return w;
}

// A relisting and the list drawn anew, as the dialog shows it with the focus on the list.
Timing TimeRelisting(int window) {
  std::vector<double> runs;
  picker::State s;
  s.window = window;
  s.focus = picker::kList;
  s.name_part = "*.*";
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    picker::Relist(s);
    picker::RedrawList(s);
    runs.push_back(NowMs() - start);
  }
  std::sort(runs.begin(), runs.end());
  return Timing{runs.front(), runs[runs.size() / 2], s.count};
}

// The same listing made as one directory search per pass (ListDirectory), the way the dialog
// listed before it read the directory once: the volume label, the files, with "Tout" three more
// passes, the directories.
double TimeSearchPerPass() {
  std::vector<double> runs;
  const FilePickerOptions& options = TheFilePickerOptions();
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    std::vector<std::string> table(picker::kTableLines + 1), label(2);
    int16_t count = 0, label_count = 0;
    int32_t total = 0, label_total = 0;
    ListDirectory("*.*", 8, label, label_count, label_total);
    ListDirectory("*.*", 0, table, count, total);
    if (options.all)
      for (int16_t attribute : {2, 4, 6}) ListDirectory("*.*", attribute, table, count, total, 16);
    if (options.sorted) ShellSortStrings(table, 1, count);
    const int16_t first_directory = static_cast<int16_t>(count + 1);
    ListDirectory("*.*", 16, table, count, total);
    if (options.sorted) ShellSortStrings(table, first_directory, count);
    runs.push_back(NowMs() - start);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

struct OptionRow {
  const char* name;
  bool sorted, all;
};
constexpr OptionRow kOptionRows[] = {
    {"options off", false, false},
    {"\"Tri\xc3\xa9\"", true, false},
    {"\"Tout\"", false, true},
    {"\"Tri\xc3\xa9\" and \"Tout\"", true, true},
};

void Measure(int window, const char* names, bool long_names) {
  HostTree tree;
  char name[32];
  for (int i = 1; i <= kFiles; ++i) {
    if (long_names)
      std::snprintf(name, sizeof name, "photo de vacances %04d.jpeg", i);
    else
      std::snprintf(name, sizeof name, "F%05d.TXT", i);
    tree.MakeFile(name, static_cast<uint64_t>(i));
  }
  for (int i = 1; i <= kDirectories; ++i) tree.MakeDir("DIR" + std::to_string(i));
  tree.Enter("");
  std::printf("%d files with %s, %d directories:\n", kFiles, names, kDirectories);
  for (bool long_layout : {false, true}) {
    for (const OptionRow& row : kOptionRows) {
      TheFilePickerOptions() = FilePickerOptions{row.sorted, long_layout, row.all};
      const Timing t = TimeRelisting(window);
      const std::string what =
          std::string(long_layout ? "\"Long\", " : "three columns, ") + row.name;
      // "é" takes two bytes and one column.
      std::printf("  %-*s %6.2f ms median %6.2f ms best  %4.2f of the target  (%d lines)\n",
                  40 + (row.sorted ? 1 : 0), what.c_str(), t.median, t.best, t.median / kTargetMs,
                  t.lines);
    }
  }
  TheFilePickerOptions() = FilePickerOptions{true, false, true};
  const double passes = TimeSearchPerPass();
  const double once = TimeRelisting(window).median;
  std::printf(
      "  \"Tri\xc3\xa9\" and \"Tout\", one search per pass: %.2f ms median; read once and "
      "drawn: %.2f of that\n",
      passes, once / passes);
  TheFilePickerOptions() = FilePickerOptions{};
}

}  // namespace

int main() {
  platform::ResetScreen();
  InitWindows(10, 10, 20, 50, 20);
  const int window = OpenDialog();
  Measure(window, "8.3 names", false);
  Measure(window, "long names (aliases)", true);
  CloseWindow(window);
  return 0;
}
