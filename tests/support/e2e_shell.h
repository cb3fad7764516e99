#pragma once
// Shared pieces of the end-to-end tests: a shell around the program that records the terminal
// modes before and after it, and the checks of what the program does to the terminal.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace teste2e {

constexpr int kWaitMs = 20000;
extern const std::vector<std::pair<std::string, std::string>> kEnv;

// Runs `program` (gedcom-txt by default) between two stty reports of the terminal modes. The
// shell then waits for Enter, so that the terminal can be inspected while the pane still lives
// (tmux changes a dead pane's cursor), and ends with the program's exit status. `before_program`
// runs first in the same shell (e.g. a trap).
std::string CommandRecordingModes(const std::string& before_program = "",
                                  const std::string& redirection = "",
                                  const std::string& program = GEDCOM_TXT_BINARY);
// As CommandRecordingModes, and once the program (and whatever it handed over to) has ended,
// the shell takes what the terminal still holds for its next reader into a file, reading it raw
// for 0.3 s (see LeftoverInput).
std::string CommandRecordingModesAndLeftoverInput(const std::string& before_program,
                                                  const std::string& program);
// The bytes the shell of CommandRecordingModesAndLeftoverInput found waiting; waits until it
// has read them, "(not read)" when it did not within timeout_ms.
std::string LeftoverInput(const testdb::TempDir& dir, int timeout_ms);
// Waits until the program of CommandRecordingModes has ended.
bool WaitForProgramEnd(const testdb::TempDir& dir, int timeout_ms);
// Lets the shell of CommandRecordingModes finish; the program's exit status.
testtmux::PaneExit FinishShell(testtmux::TmuxSession& tmux);
// The program while it owns the terminal: cursor hidden, mouse reports on, autowrap off, and
// never the alternate screen.
void ExpectOwnModes(testtmux::TmuxSession& tmux);
// Everything put back as the user had it (the modes recorded by CommandRecordingModes).
void ExpectRestored(testtmux::TmuxSession& tmux, const testdb::TempDir& dir);

}  // namespace teste2e
