/*
 * Sets up the text screen, runs the export and then replaces this process with the next program of
 * the suite. RunExportStep drives the two halves in that order, so the next program is looked up
 * only once Export has returned. Control does not come back to main: the hand-over ends either in
 * the new program or in a fatal report that names what stopped it.
 */
#include "export/startup.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "export/database.h"
#include "export/temp_export.h"
#include "platform/host/fatal.h"
#include "platform/host/files.h"
#include "platform/host/program.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/suite_screen.h"
#include "ui/mouse.h"
#include "ui/windows.h"

constexpr const char* kNextProgram = platform::kNextProgramName;
// The literal is split because a hex escape takes every hex digit that follows it: unsplit, the
// "a" of "ation" would become part of \x82.
const char* const kStepName =
    "Cr\x82"
    "ation des Fichiers Temporaires";

void PaintFrame() {
  PaintSuiteFrame(kStepName, 25);
}

void PrepareScreenAndExport() {
  // The tables must exist before Export loads the index files into them; Export also expects the
  // toolkit ready, the pointer hidden and the frame painted.
  CreateDatabaseTables();
  InitMouse();
  InitWindows(10, 10, 20, 50, 20);
  PlaceMousePointer(1, 1);
  SelectSuiteTextMode();
  HideMousePointer();
  PaintFrame();

  Export();
}

namespace {

// The report when the system would not start the program that the look-up found.
[[noreturn]] void FatalForStartFailure(const std::string& where, int err) {
  const std::string detail = where + " cannot be started: " + std::strerror(err);
  if (err == ENOEXEC)
    platform::Fatal("Illegal function call",
                    detail + " (it is not a program this system can run; a script begins with #!)");
  if (err == ENOENT)
    platform::Fatal("File not found",
                    detail + " (or the interpreter that its #! line names is missing)");
  if (err == EACCES || err == EPERM) platform::Fatal("Permission denied", detail);
  platform::Fatal("Illegal function call", detail);
}

}  // namespace

void HandOver() {
  const platform::FoundProgram next = platform::FindProgram(kNextProgram);
  // The export is complete by now: every report says so, as only the hand-over failed.
  const std::string where =
      std::string(kOutputFileName) + " was written, but the next program " + kNextProgram;
  const std::string in_dir = " in " + platform::CurrentDirectoryName();
  switch (next.result) {
    case platform::ProgramLookup::kFound:
      // ReplaceProcess comes back only when the start failed, and its error number then chooses
      // the report.
      FatalForStartFailure(where + " (" + next.file_name + ")" + in_dir,
                           platform::ReplaceProcess(next.file_name));
    case platform::ProgramLookup::kMissing:
      platform::Fatal("File not found",
                      where + " (TAVINEL4.EXE) is not in " + platform::CurrentDirectoryName());
    case platform::ProgramLookup::kBrokenLink:
      platform::Fatal("File not found", where + in_dir + ": " + next.file_name +
                                            " is a symbolic link to a file that does not exist");
    case platform::ProgramLookup::kDirectory:
      platform::Fatal("Path/File access error",
                      where + in_dir + ": " + next.file_name + " is a directory, not a program");
    case platform::ProgramLookup::kNotRegular:
      platform::Fatal("Path/File access error",
                      where + in_dir + ": " + next.file_name + " is not a regular file");
    case platform::ProgramLookup::kNotExecutable:
      platform::Fatal("Permission denied",
                      where + " (" + next.file_name + ")" + in_dir + " is not an executable file");
  }
  // Every case above ends in a call that does not return, so none needs a break and only a value
  // outside the listed ones gets here.
  platform::Fatal("Illegal function call", where + ": unexpected look-up result");
}

void RunExportStep() {
  PrepareScreenAndExport();
  HandOver();
}
