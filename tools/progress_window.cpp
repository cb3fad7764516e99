/*
 * Puts up a window whose fixed text is printed once, then repaints three lines in it for each
 * person. The fixed text goes through the window routines, but the bar, counter and name are
 * written at fixed screen positions, so OpenProgressWindow must come first and its rectangle and
 * these positions must change together.
 */
#include "tools/progress_window.h"

#include "platform/terminal/console.h"
#include "platform/terminal/screen.h"
#include "tools/progress_bar.h"
#include "tools/text_fields.h"
#include "ui/windows.h"

namespace {

using platform::kBlack;
using platform::kBrightWhite;
using platform::kDarkGrey;
using platform::kLightGrey;

constexpr char kLightShade = static_cast<char>(176), kFullBlock = static_cast<char>(219);
// The bar's 68 cells from column 7 end at 74, centred in the window's columns 5 to 76.
constexpr int kBarRow = 18, kBarCol = 7;
constexpr int kCounterRow = 16, kNameRow = 13, kLineCol = 15, kLineWidth = 52;

}  // namespace

void OpenProgressWindow(const std::string& reading, const std::string& writing) {
  OpenWindow(NextFreeWindow(), 5, 5, 20, 76, kBlack, kLightGrey, kBlack, kLightGrey, kBrightWhite,
             kFixedPlace, kNoCloseBox, kFixedSize, kModal, kBorderSingleShadow,
             "OPERATIONS EN COURS");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, reading);
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, writing);
  PrintInWindow(kPrintCentred, "en cours patience ...");
  DrawWindowSeparator(7);
  platform::WriteAt(kBarRow, kBarCol, std::string(kProgressBarWidth, kLightShade), kDarkGrey,
                    kLightGrey, true);
}

void ShowPersonProgress(long i, long n, const std::string& name) {
  // Full blocks are laid over the shaded bar and none are taken back, so i should not go down
  // between calls; i from 0 to n keeps the length within 0 to 68.
  platform::WriteAt(kBarRow, kBarCol, std::string(ProgressBarLength(i, n), kFullBlock),
                    platform::kBlue, kLightGrey, true);
  // The literal is split after \x82 because the next letter, e, is a hexadecimal digit and would
  // join the escape.
  platform::WriteAt(kCounterRow, kLineCol,
                    CenterText("Personnes trait\x82"
                               "es :" +
                                   NumberText(i) + " /" + NumberText(n),
                               kLineWidth),
                    kBlack, kLightGrey, true);
  platform::WriteAt(kNameRow, kLineCol, CenterText(name, kLineWidth), kBlack, kLightGrey, true);
  platform::PresentSoon();
}
