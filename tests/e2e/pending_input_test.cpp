// What the terminal sent while the program had it (mouse reports, keys typed ahead) never
// reaches whoever reads the terminal next: the next program after the hand-over, or the shell
// after a fatal error or a signal. Nothing reads the terminal during the export, so all of it
// is still waiting when the program leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/next_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

// The mouse moved and clicked over the screen, and a few keys typed, while the export ran.
constexpr char kMouseReports[] = "\x1b[<35;10;5M\x1b[<35;11;5M\x1b[<0;11;5M\x1b[<0;11;5m";
constexpr char kTypedAhead[] = "abc";

class PendingInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // About three seconds of slowed export: the bytes sent part-way arrive well before its end.
    std::vector<testdb::Person> persons;
    for (int i = 1; i <= 150; ++i) persons.push_back({std::to_string(i), "N", "", "", "", {}, "M"});
    testdb::WriteDatabase(dir_.path, persons, {});
  }

  // Starts the slowed export in a pane whose shell reads what is left once it has ended, and
  // sends the mouse reports and the keys part-way.
  void StartAndUseTheTerminalPartWay(const std::string& before_program = "") {
    tmux_ = std::make_unique<testtmux::TmuxSession>(
        80, 25, teste2e::CommandRecordingModesAndLeftoverInput(before_program, SLOW_EXPORT_BINARY),
        dir_.path, teste2e::kEnv);
    ASSERT_TRUE(tmux_->ok()) << tmux_->error();
    ASSERT_TRUE(tmux_->WaitForText("Personnes trait", teste2e::kWaitMs)) << tmux_->Capture();
    tmux_->SendBytes(kMouseReports);
    tmux_->SendText(kTypedAhead);
    tmux_->SendBytes(kMouseReports);
  }

  void ExpectNothingLeft() {
    ASSERT_TRUE(teste2e::WaitForProgramEnd(dir_, teste2e::kWaitMs)) << tmux_->Capture();
    EXPECT_EQ(teste2e::LeftoverInput(dir_, teste2e::kWaitMs), "");
    teste2e::ExpectRestored(*tmux_, dir_);
  }

  testdb::TempDir dir_;
  std::unique_ptr<testtmux::TmuxSession> tmux_;
};

TEST_F(PendingInput, NoneReachesTheNextProgram) {
  testdb::InstallNextProgram(dir_.path);
  StartAndUseTheTerminalPartWay();
  ExpectNothingLeft();
  EXPECT_EQ(testdb::ReadBytes(dir_.File("TAVINEL4.RAN")), "started\n");
  EXPECT_EQ(teste2e::FinishShell(*tmux_).status, 0);
}

TEST_F(PendingInput, NoneReachesTheShellAfterASignal) {
  testdb::InstallNextProgram(dir_.path);
  StartAndUseTheTerminalPartWay();
  usleep(200 * 1000);
  const int pid = std::stoi(testdb::ReadBytes(dir_.File("export.pid")));
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ExpectNothingLeft();
  EXPECT_EQ(teste2e::FinishShell(*tmux_).status, 128 + SIGTERM);
}

// The keys typed during the export do not answer the fatal report either: it waits for a key
// pressed once it is shown.
TEST_F(PendingInput, NoneReachesTheShellAfterAFatalErrorAndTheReportWaitsForAFreshKey) {
  StartAndUseTheTerminalPartWay();  // no next program: the fatal "File not found" at the end
  ASSERT_TRUE(tmux_->WaitForText("Hit any key to return to system", teste2e::kWaitMs))
      << tmux_->Capture();
  EXPECT_FALSE(teste2e::WaitForProgramEnd(dir_, 300)) << "a key typed ahead ended the wait";
  tmux_->SendKeys({"x"});
  ExpectNothingLeft();
  EXPECT_EQ(teste2e::FinishShell(*tmux_).status, 1);
}

}  // namespace
