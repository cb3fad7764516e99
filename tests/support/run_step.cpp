/*
 * Runs the export step on freshly reset state and turns the way it ended into data. ExecCalled and
 * FatalExit arrive as exceptions and each sets its own flag; a step that simply returns leaves
 * both false.
 */
#include "tests/support/run_step.h"

#include "export/startup.h"
#include "platform/terminal/input.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_dir.h"

namespace testdb {

StepOutcome RunStepIn(const std::string& dir, bool mouse) {
  ScopedChdir in(dir);
  test_support::ResetProgramState();
  platform::SetMouseDriverPresent(mouse);
  FatalCapture capture;
  StepOutcome outcome;
  try {
    RunExportStep();
  } catch (const ExecCalled& e) {
    outcome.handed_over = true;
    outcome.program = e.program;
  } catch (const FatalExit& e) {
    outcome.fatal = true;
    outcome.error = e;
  }
  return outcome;
}

}  // namespace testdb
