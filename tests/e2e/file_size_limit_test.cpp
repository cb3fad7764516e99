// The file-size limit (ulimit -f) reached while GEDCOM.txt is written: "Disk full", as a full
// disk, with the previous GEDCOM.txt kept, no temporary file and the terminal restored; never a
// silent death by SIGXFSZ.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/next_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

// The sample's GEDCOM.txt (32 lines of 974 bytes) does not fit in 8 blocks of 512 bytes.
constexpr char kLimit[] = "ulimit -f 8; ";
constexpr char kPrevious[] = "previous export\r\n";

class FileSizeLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(dir_.path, db.persons, db.families);
    testdb::InstallNextProgram(dir_.path, "Tavinel4");
    testdb::WriteBytes(dir_.File("GEDCOM.txt"), kPrevious);
  }

  void ExpectPreviousOutputKept() {
    EXPECT_EQ(testdb::ReadBytes(dir_.File("GEDCOM.txt")), kPrevious);
    for (const auto& name : dir_.Entries())
      EXPECT_EQ(name.find(".GEDCOM.txt."), std::string::npos) << "temporary file left: " << name;
    EXPECT_EQ(testdb::ReadBytes(dir_.File("TAVINEL4.RAN")), "") << "the next program ran";
  }

  testdb::TempDir dir_;
};

TEST_F(FileSizeLimit, WithoutATerminalIsDiskFull) {
  const testdb::ProgramRun run =
      testdb::RunExportBinary(dir_.path, "", "2>&1", std::string(kLimit) + "exec");
  EXPECT_EQ(run.status, 1) << "153 is a death by SIGXFSZ";
  EXPECT_EQ(run.output, "Disk full: writing GEDCOM.txt: File too large\n");
  ExpectPreviousOutputKept();
}

TEST_F(FileSizeLimit, OnATerminalIsDiskFullAndTheTerminalIsRestored) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  testtmux::TmuxSession tmux(80, 25, teste2e::CommandRecordingModes(kLimit), dir_.path,
                             teste2e::kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", teste2e::kWaitMs))
      << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Disk full: writing GEDCOM.txt: File too large"), std::string::npos)
      << tmux.Capture();
  teste2e::ExpectOwnModes(tmux);
  ExpectPreviousOutputKept();
  tmux.SendKeys({"x"});
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir_, teste2e::kWaitMs)) << tmux.Capture();
  teste2e::ExpectRestored(tmux, dir_);
  const testtmux::PaneExit exit = teste2e::FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 1);
}

}  // namespace
