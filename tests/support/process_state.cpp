/*
 * Puts process-wide state back between tests in two groups, the seams a test may have replaced and
 * the state of the program's layers. The fixture resets the seams first, so the layers are reset
 * without an earlier test's script or hooks.
 */
#include "tests/support/process_state.h"

#include "export/database.h"
#include "platform/dos/dos_drive.h"
#include "platform/host/clock.h"
#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/program.h"
#include "platform/terminal/terminal_state.h"
#include "tests/support/scripted_input.h"
#include "tools/tools_state.h"
#include "ui/toolkit_state.h"

namespace test_support {

void ResetProgramState() {
  platform::ResetTerminalState();
  platform::ResetDriveView();
  ResetToolkit();
  ResetToolsState();
  CreateDatabaseTables();
}

void ResetTestSeams() {
  StopScript();
  platform::ResetFileCalls();
  platform::SetTimeOfDayForTest(-1);
  platform::SetFatalHandler(nullptr);
  platform::SetExecHook(nullptr);
}

void ProcessStateTest::SetUp() {
  ResetTestSeams();
  ResetProgramState();
}

// Repeating the reset leaves nothing behind for a following test that does not use this fixture.
void ProcessStateTest::TearDown() {
  ResetTestSeams();
  ResetProgramState();
}

}  // namespace test_support
