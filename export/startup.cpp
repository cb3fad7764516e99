#include "export/startup.h"

#include <unistd.h>

#include <string>

#include "export/database.h"
#include "export/temp_export.h"
#include "platform/bios.h"
#include "platform/fatal.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/text_fields.h"
#include "ui/mouse.h"
#include "ui/windows.h"

const char* const kNextProgram = "Tavinel4";
const char* const kStepName =
    "Cr\x82"
    "ation des Fichiers Temporaires";

namespace {

constexpr char kMediumShade = static_cast<char>(177);
constexpr char kDarkShade = static_cast<char>(178);

void SetPaletteRegister(int entry, int ega) {
  Registers regs;
  regs.ax = 0x1000;
  regs.bx = static_cast<uint16_t>((ega << 8) | entry);
  platform::VideoInterrupt(regs);
}

std::string FramedLine(const char* text) {
  return std::string(1, kDarkShade) + " " + CenterText(text, 76) + " " + kDarkShade;
}

std::string CurrentDirectoryName() {
  char buf[4096];
  return getcwd(buf, sizeof buf) == nullptr ? std::string(".") : std::string(buf);
}

}  // namespace

void SelectSuiteTextMode() {
  Registers mode;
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

void PaintFrame() {
  PaintSuiteFrame(kStepName, 25);
}

void PrepareScreenAndExport() {
  CreateDatabaseTables();
  InitMouse();
  InitWindows(10, 10, 20, 50, 20);
  PlaceMousePointer(1, 1);
  SelectSuiteTextMode();
  HideMousePointer();
  PaintFrame();

  Export();
}

void HandOver() {
  bool not_executable = false;
  const std::string program = platform::FindProgram(kNextProgram, &not_executable);
  if (program.empty()) {
    if (not_executable)
      platform::Fatal("Permission denied", std::string("the next program ") + kNextProgram +
                                               " (TAVINEL4.EXE) in " + CurrentDirectoryName() +
                                               " is not an executable file");
    platform::Fatal("File not found", std::string("the next program ") + kNextProgram +
                                          " (TAVINEL4.EXE) is not in " + CurrentDirectoryName());
  }
  platform::ReplaceProcess(program);
}

void RunExportStep() {
  PrepareScreenAndExport();
  HandOver();
}
