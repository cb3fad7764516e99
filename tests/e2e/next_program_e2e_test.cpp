// The hand-over in a real terminal when the next program is there but the system will not start
// it: the terminal, already given back for the next program, is taken again, and the report is
// shown and answered as any other fatal error.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/run_binary.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

TEST(NextProgramInTerminal, OneThatCannotStartIsAFatalReportThatWaitsForAKey) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const char* make : {"printf 'echo started > TAVINEL4.RAN\\n' >Tavinel4", ": >Tavinel4"}) {
    SCOPED_TRACE(make);
    testdb::TempDir dir;
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(dir.path, db.persons, db.families);
    ASSERT_EQ(testdb::RunShell(dir.path, std::string(make) + " && chmod 755 Tavinel4").status, 0);

    testtmux::TmuxSession tmux(80, 25, teste2e::CommandRecordingModes(), dir.path, teste2e::kEnv);
    ASSERT_TRUE(tmux.ok()) << tmux.error();
    ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", teste2e::kWaitMs))
        << tmux.Capture();
    EXPECT_NE(tmux.Capture().find("cannot be started: Exec format error"), std::string::npos)
        << tmux.Capture();
    // The frame is still there, drawn again, and the program waits in its own modes.
    EXPECT_NE(tmux.Lines().at(0).find("Temporaires"), std::string::npos) << tmux.Capture();
    teste2e::ExpectOwnModes(tmux);
    EXPECT_FALSE(teste2e::WaitForProgramEnd(dir, 300)) << "it must wait for the key";

    tmux.SendKeys({"x"});
    ASSERT_TRUE(teste2e::WaitForProgramEnd(dir, teste2e::kWaitMs)) << tmux.Capture();
    teste2e::ExpectRestored(tmux, dir);
    EXPECT_EQ(testdb::ReadBytes(dir.File("TAVINEL4.RAN")), "");
    EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), db.persons.size() * 974);
    EXPECT_EQ(teste2e::FinishShell(tmux).status, 1);
  }
}

}  // namespace
