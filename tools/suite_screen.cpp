#include "tools/suite_screen.h"

#include <string>

#include "platform/bios.h"
#include "platform/screen.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/text_fields.h"

namespace {

constexpr char kMediumShade = static_cast<char>(177);
constexpr char kDarkShade = static_cast<char>(178);

void SetPaletteRegister(int entry, int ega) {
  platform::Registers regs;
  regs.ax = 0x1000;
  regs.bx = static_cast<uint16_t>((ega << 8) | entry);
  platform::VideoInterrupt(regs);
}

std::string FramedLine(const char* text) {
  return std::string(1, kDarkShade) + " " + CenterText(text, 76) + " " + kDarkShade;
}

}  // namespace

void SelectSuiteTextMode() {
  platform::Registers mode;
  mode.ax = 0x0003;  // clear, 80 x 25 colour text
  platform::VideoInterrupt(mode);
  SetPaletteRegister(8, 40);
  SetPaletteRegister(6, 25);
  SetPaletteRegister(9, 49);
  SetPaletteRegister(1, 8);
  SetBorderColour(49);
}

void PaintSuiteFrame(const char* step_name, int step_fg) {
  for (int row = 1; row <= platform::kRows; ++row)
    platform::WriteAt(row, 1, std::string(platform::kCols, kMediumShade), 9, 7, false);
  platform::WriteAt(25, 1, FramedLine("GEDCOM => CREATION DE SITE"), 0, 7, false);
  platform::WriteAt(1, 1, FramedLine(step_name), step_fg, 7, false);
}
