/*
 * Draws the builder's screen: the frame and progress window first, then the running progress, with
 * a waiting or closing message written over the window's rows when needed. UTF-8 paths and counts
 * are converted to code page 437 before they are drawn. The flag g_busy_shown links ShowFolderBusy
 * to the next ShowSiteProgress, which must put the running text back.
 */
#include "site/site_screen.h"

#include <string>

#include "platform/host/cp437.h"
#include "platform/terminal/console.h"
#include "platform/terminal/screen.h"
#include "tools/progress_window.h"
#include "tools/suite_screen.h"
#include "tools/text_fields.h"
#include "ui/windows.h"

namespace {

// Cut after \x82 because "a" is a hexadecimal digit and would be read as part of the escape.
const char kStepName[] =
    "Cr\x82"
    "ation du site";
constexpr int kStepForeground = 25;  // colour 9, blinking, as every step's name

}  // namespace

void PaintSiteScreen(bool from_tree) {
  InitWindows(10, 10, 20, 50, 20);
  SelectSuiteTextMode();
  PaintSuiteFrame(kStepName, kStepForeground);
  OpenProgressWindow(from_tree ? "Lecture GEDCOM.sqlite et GEDCOM.txt" : "Lecture GEDCOM.txt",
                     "Cr\x82"
                     "ation des pages du site");
}

namespace {

constexpr int kWindowInterior = 72;  // columns 5 to 76

// A path in code page 437 that fits `width` columns: its end is what tells it apart.
std::string FittedPath(const std::string& utf8_path, size_t width = kWindowInterior) {
  // Converted before measuring, so that one byte is one column. With 72 columns, a path of 80
  // keeps its last 69 characters after "...". The width must be at least 3.
  const std::string path = platform::Utf8ToCp437(utf8_path);
  if (path.size() <= width) return path;
  return "..." + path.substr(path.size() - (width - 3));
}

void WriteWindowLine(int row, const std::string& text) {
  platform::WriteAt(row, 5, CenterText(text, kWindowInterior), 0, 7, false);
}

}  // namespace

void ShowSiteMade(const std::string& counts, const std::string& index_path,
                  const std::string& report, const std::string& previous_left,
                  const std::string& left_because) {
  // Rows 8 to 10 are written below only when they have something to say, so the old progress text
  // has to be cleared first.
  for (int row = 5; row <= 10; ++row) WriteWindowLine(row, "");
  WriteWindowLine(6, "Site cr\x82\x82 : " + platform::Utf8ToCp437(counts));
  WriteWindowLine(7, FittedPath(index_path));
  const std::string report_label =
      "Confidentialit\x82"
      " : ";
  // The path gets what the label leaves: 18 columns of label out of 72 leave 54.
  if (!report.empty())
    WriteWindowLine(8, report_label + FittedPath(report, kWindowInterior - report_label.size()));
  if (!previous_left.empty()) {
    const std::string label = "L'ancien site reste dans ";
    WriteWindowLine(9, label + FittedPath(previous_left, kWindowInterior - label.size()));
    WriteWindowLine(10, FittedPath(left_because));
  }
}

namespace {

bool g_busy_shown = false;

}  // namespace

void ShowFolderBusy(const std::string& folder) {
  if (!platform::HasTerminal()) return;
  WriteWindowLine(9,
                  "Attente de la fin d'un autre programme de la suite, qui \x82"
                  "crit dans");
  WriteWindowLine(10, FittedPath(folder));
  g_busy_shown = true;
  // Presented at once, because the build now waits and no progress call comes to draw the message.
  platform::PresentNow();
}

void ShowSiteProgress(long i, long n, const std::string& name) {
  // Clearing the flag makes this happen once per wait; later calls go straight to the person's
  // progress.
  if (g_busy_shown) {
    WriteWindowLine(9, "en cours patience ...");
    WriteWindowLine(10, "");
    g_busy_shown = false;
  }
  ShowPersonProgress(i, n, name);
}

void EndSiteScreen() {
  platform::PresentNow();
  platform::RestoreTerminal();
}
