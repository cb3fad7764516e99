#include "tests/support/e2e_shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/database_writer.h"

namespace teste2e {

// Runs the program between two stty reports of the terminal modes. The shell then waits for
// Enter, so that the terminal can be inspected while the pane still lives (tmux changes a dead
// pane's cursor), and ends with the program's exit status. `before_program` runs first in the
// same shell (e.g. a trap).
std::string CommandRecordingModes(const std::string& before_program, const std::string& redirection,
                                  const std::string& program) {
  return "stty -a > modes-before.txt; " + before_program + testtmux::ShellQuote(program) +
         redirection + "; s=$?; stty -a > modes-after.txt; read line; exit $s";
}

std::string CommandRecordingModesAndLeftoverInput(const std::string& before_program,
                                                  const std::string& program) {
  return "stty -a > modes-before.txt; " + before_program + testtmux::ShellQuote(program) +
         "; s=$?; stty -a > modes-after.txt; saved=$(stty -g); stty raw -echo min 0 time 3; "
         "cat > leftover.tmp; stty \"$saved\"; mv leftover.tmp leftover-input.bin; read line; "
         "exit $s";
}

std::string LeftoverInput(const testdb::TempDir& dir, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 20) {
    if (access(dir.File("leftover-input.bin").c_str(), F_OK) == 0)
      return testdb::ReadBytes(dir.File("leftover-input.bin"));
    usleep(20 * 1000);
  }
  return "(not read)";
}

// Waits until the program of CommandRecordingModes has ended.
bool WaitForProgramEnd(const testdb::TempDir& dir, int timeout_ms) {
  for (int waited = 0; waited < timeout_ms; waited += 20) {
    if (!testdb::ReadBytes(dir.File("modes-after.txt")).empty()) return true;
    usleep(20 * 1000);
  }
  return false;
}

// Lets the shell of CommandRecordingModes finish; the program's exit status.
testtmux::PaneExit FinishShell(testtmux::TmuxSession& tmux) {
  tmux.SendKeys({"Enter"});
  return tmux.WaitForExit(kWaitMs);
}

const std::vector<std::pair<std::string, std::string>> kEnv = {{"GEDCOM_TXT_COLOURS", "24"}};

// The program while it owns the terminal: cursor hidden, mouse reports on, autowrap off, and
// never the alternate screen (what it leaves must stay for the next program).
void ExpectOwnModes(testtmux::TmuxSession& tmux) {
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "1");
  EXPECT_EQ(tmux.Format("#{mouse_sgr_flag}"), "1");
  EXPECT_EQ(tmux.Format("#{wrap_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{alternate_on}"), "0");
}

// Everything put back as the user had it.
void ExpectRestored(testtmux::TmuxSession& tmux, const testdb::TempDir& dir) {
  EXPECT_EQ(tmux.Format("#{cursor_flag}"), "1");
  EXPECT_EQ(tmux.Format("#{mouse_any_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_sgr_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{mouse_standard_flag}"), "0");
  EXPECT_EQ(tmux.Format("#{wrap_flag}"), "1");
  // stty's first line holds the window size, which a test may change on purpose.
  auto modes = [&dir](const char* name) {
    const std::string text = testdb::ReadBytes(dir.File(name));
    return text.substr(text.find('\n') + 1);
  };
  const std::string before = modes("modes-before.txt");
  const std::string after = modes("modes-after.txt");
  EXPECT_NE(before.find(" icanon"), std::string::npos) << before;
  EXPECT_NE(before.find(" echo "), std::string::npos) << before;
  EXPECT_EQ(after, before);
}

}  // namespace teste2e
