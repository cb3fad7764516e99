// A database of more persons than the export takes: the user is told how many were left out, in
// the progress window on a terminal and on standard error without one.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/generated_family.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testtmux::Glyphs;

const std::string kCutLine =
    "1000 personnes export\x82"
    "es sur 1500";

TEST(ExportCut, TheWindowSaysHowManyPersonsWereExportedOfHowMany) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  testdb::TempDir dir;
  testdb::WriteGeneratedDatabase(dir.path, 1500);
  testtmux::TmuxSession tmux(80, 25, teste2e::CommandRecordingModes(), dir.path, teste2e::kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir, teste2e::kWaitMs)) << tmux.Capture();
  const std::vector<std::string> rows = tmux.Lines();
  ASSERT_GE(rows.size(), 21u);
  // Centred on the window's last free row, between its frame lines; the counter as ever.
  const std::string inside = std::string(19, ' ') + Glyphs(kCutLine) + std::string(20, ' ');
  EXPECT_NE(rows[19].find(Glyphs("\xb3") + inside + Glyphs("\xb3")), std::string::npos) << rows[19];
  EXPECT_NE(tmux.Capture().find(Glyphs("Personnes trait\x82"
                                       "es : 1000 / 1000")),
            std::string::npos)
      << tmux.Capture();
  EXPECT_EQ(teste2e::FinishShell(tmux).status, 0);
}

TEST(ExportCut, WithoutATerminalItIsSaidOnStandardErrorAndOnlyThen) {
  for (int persons : {1500, 1000}) {
    SCOPED_TRACE(persons);
    testdb::TempDir dir;
    testdb::WriteGeneratedDatabase(dir.path, persons);
    const testdb::ProgramRun run = testdb::RunExportBinary(dir.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, persons == 1000
                              ? ""
                              : "gedcom-txt: 1000 personnes export\xc3\xa9"
                                "es sur 1500 : GEDCOM.txt ne contient que les 1000 premi\xc3\xa8"
                                "res de GEDCOM.INX\n");
    EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), 1000u * 974u);
  }
}

}  // namespace
