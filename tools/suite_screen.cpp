/*
 * Sets up the text mode and paints the frame as two separate calls, so that the frame can be
 * repainted without setting the mode and palette again.
 */
#include "tools/suite_screen.h"

#include <string>

#include "platform/terminal/screen.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/text_fields.h"

namespace {

constexpr char kMediumShade = static_cast<char>(177);
constexpr char kDarkShade = static_cast<char>(178);

std::string FramedLine(const char* text) {
  // The two marks, two spaces and 76 characters of text make 80, a full row.
  return std::string(1, kDarkShade) + " " + CenterText(text, 76) + " " + kDarkShade;
}

}  // namespace

void SelectSuiteTextMode() {
  platform::SelectTextMode();
  platform::SetPaletteEntry(8, 40);
  platform::SetPaletteEntry(6, 25);
  platform::SetPaletteEntry(9, 49);
  platform::SetPaletteEntry(1, 8);
  SetBorderColour(49);
}

void PaintSuiteFrame(const char* step_name, int step_fg) {
  // The background goes first: it covers the title rows too and would wipe them out.
  for (int row = 1; row <= platform::kRows; ++row)
    platform::WriteAt(row, 1, std::string(platform::kCols, kMediumShade), 9, 7, false);
  platform::WriteAt(25, 1, FramedLine("GEDCOM => CREATION DE SITE"), 0, 7, false);
  platform::WriteAt(1, 1, FramedLine(step_name), step_fg, 7, false);
}
