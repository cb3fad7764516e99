#include "site/site_screen.h"

#include <string>

#include "platform/console.h"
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
}

void EndSiteScreen() {
  platform::PresentNow();
  platform::RestoreTerminal();
}
