#include "tests/support/process_state.h"

#include "export/database.h"
#include "platform/clock.h"
#include "platform/fatal.h"
#include "platform/file_calls.h"
#include "platform/platform_state.h"
#include "platform/program.h"
#include "tests/support/scripted_input.h"
#include "tools/tools_state.h"
#include "ui/toolkit_state.h"

namespace test_support {

void ResetProgramState() {
  platform::ResetPlatformState();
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

void ProcessStateTest::TearDown() {
  ResetTestSeams();
  ResetProgramState();
}

}  // namespace test_support
