#include "export/startup.h"

#include <string>

#include "export/database.h"
#include "export/temp_export.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/program.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/suite_screen.h"
#include "ui/mouse.h"
#include "ui/windows.h"

const char* const kNextProgram = "Tavinel4";
const char* const kStepName =
    "Cr\x82"
    "ation des Fichiers Temporaires";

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
      platform::Fatal("Permission denied",
                      std::string("the next program ") + kNextProgram + " (TAVINEL4.EXE) in " +
                          platform::CurrentDirectoryName() + " is not an executable file");
    platform::Fatal("File not found", std::string("the next program ") + kNextProgram +
                                          " (TAVINEL4.EXE) is not in " +
                                          platform::CurrentDirectoryName());
  }
  platform::ReplaceProcess(program);
}

void RunExportStep() {
  PrepareScreenAndExport();
  HandOver();
}
