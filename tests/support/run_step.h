#pragma once
// Runs the whole export step in-process in a directory, with the fatal path and the hand-over
// observed instead of ending the process.
#include <string>

#include "tests/support/fatal_capture.h"

namespace testdb {

struct StepOutcome {
  bool handed_over = false;  // reached the exec of the next program
  std::string program;       // the file it would start
  bool fatal = false;
  FatalExit error;
};

// mouse: whether a mouse driver is installed for the run.
StepOutcome RunStepIn(const std::string& dir, bool mouse = false);

}  // namespace testdb
