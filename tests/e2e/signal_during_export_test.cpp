// A signal in the middle of an export: the terminal goes back to its normal modes, the previous
// GEDCOM.txt is still there and no temporary file is left.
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

using testdb::Person;

TEST(SignalDuringExport, TerminalRestoredAndPreviousOutputKept) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    int signal;
    const char* name;
  };
  for (const Case c : {Case{SIGINT, "SIGINT"}, Case{SIGTERM, "SIGTERM"}, Case{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(c.name);
    testdb::TempDir dir;
    std::vector<Person> persons;
    for (int i = 1; i <= 400; ++i) persons.push_back({std::to_string(i), "N", "", "", "", {}, "M"});
    testdb::WriteDatabase(dir.path, persons, {});
    testdb::InstallNextProgram(dir.path);
    const std::string previous = "previous export\r\n";
    testdb::WriteBytes(dir.File("GEDCOM.txt"), previous);

    testtmux::TmuxSession tmux(80, 25, teste2e::CommandRecordingModes("", "", SLOW_EXPORT_BINARY),
                               dir.path, teste2e::kEnv);
    ASSERT_TRUE(tmux.ok()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText("Personnes trait", teste2e::kWaitMs)) << tmux.Capture();
    teste2e::ExpectOwnModes(tmux);
    const int pid = std::stoi(testdb::ReadBytes(dir.File("export.pid")));
    ASSERT_EQ(kill(pid, c.signal), 0);
    ASSERT_TRUE(teste2e::WaitForProgramEnd(dir, teste2e::kWaitMs)) << tmux.Capture();
    teste2e::ExpectRestored(tmux, dir);

    EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")), previous);
    for (const auto& name : dir.Entries())
      EXPECT_EQ(name.find(".GEDCOM.txt."), std::string::npos) << "temporary file left: " << name;
    EXPECT_TRUE(testdb::ReadBytes(dir.File("TAVINEL4.RAN")).empty()) << "the next program ran";
    const testtmux::PaneExit exit = teste2e::FinishShell(tmux);
    ASSERT_TRUE(exit.dead);
    EXPECT_EQ(exit.status, 128 + c.signal);
  }
}

}  // namespace
