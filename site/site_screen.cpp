#include "site/site_screen.h"

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "tools/progress_bar.h"
#include "tools/suite_screen.h"
#include "tools/text_fields.h"
#include "ui/windows.h"

namespace {

const char kStepName[] =
    "Cr\x82"
    "ation du site";
constexpr int kStepForeground = 25;  // colour 9, blinking, as every step's name
constexpr char kLightShade = static_cast<char>(176), kFullBlock = static_cast<char>(219);

void OpenProgressWindow() {
  OpenWindow(NextFreeWindow(), 5, 5, 20, 76, 0, 7, 0, 7, 15, false, false, false, true,
             kBorderSingleShadow, "OPERATIONS EN COURS");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, "Lecture GEDCOM.txt");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred,
                "Cr\x82"
                "ation des pages du site");
  PrintInWindow(kPrintCentred, "en cours patience ...");
  DrawWindowSeparator(7);
  platform::WriteAt(18, 7, std::string(kProgressBarWidth, kLightShade), 8, 7, true);
}

}  // namespace

void PaintSiteScreen() {
  InitWindows(10, 10, 20, 50, 20);
  SelectSuiteTextMode();
  PaintSuiteFrame(kStepName, kStepForeground);
  OpenProgressWindow();
}

void ShowEntryProgress(long i, long n, const std::string& name) {
  platform::WriteAt(18, 7, std::string(ProgressBarLength(i, n), kFullBlock), 1, 7, true);
  platform::WriteAt(16, 15,
                    CenterText("Personnes trait\x82"
                               "es :" +
                                   NumberText(i) + " /" + NumberText(n),
                               52),
                    0, 7, true);
  platform::WriteAt(13, 15, CenterText(name, 52), 0, 7, true);
  // The build never waits for input: it presents its progress itself, once the three lines
  // are whole (at most a frame every 16 ms).
  platform::PresentSoon();
}

namespace {

constexpr int kWindowInterior = 72;  // columns 5 to 76

// A path in code page 437 that fits the window: its end is what tells it apart.
std::string FittedPath(const std::string& utf8_path) {
  const std::string path = platform::Utf8ToCp437(utf8_path);
  if (static_cast<int>(path.size()) <= kWindowInterior) return path;
  return "..." + path.substr(path.size() - (kWindowInterior - 3));
}

void WriteWindowLine(int row, const std::string& text) {
  platform::WriteAt(row, 5, CenterText(text, kWindowInterior), 0, 7, false);
}

}  // namespace

void ShowSiteMade(const std::string& counts, const std::string& index_path,
                  const std::string& previous_left) {
  for (int row = 5; row <= 10; ++row) WriteWindowLine(row, "");
  WriteWindowLine(6, "Site cr\x82\x82 : " + platform::Utf8ToCp437(counts));
  WriteWindowLine(7, FittedPath(index_path));
  if (!previous_left.empty()) {
    WriteWindowLine(9, "L'ancien site contenait des dossiers ; il est gard\x82 dans");
    WriteWindowLine(10, FittedPath(previous_left));
  }
}

void EndSiteScreen() {
  platform::PresentNow();
  platform::RestoreTerminal();
}
