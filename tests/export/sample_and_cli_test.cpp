// The program as a user runs it without a terminal: exit status, what it says on standard
// error, and the bundled sample.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/run_step.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"

namespace {

using testdb::ProgramRun;

ProgramRun RunProgram(const std::string& dir, const std::string& arguments = "",
                      const std::string& redirection = "2>&1") {
  return testdb::RunExportBinary(dir, arguments, redirection);
}

TEST(CommandLine, AnEmptyDirectoryIsFileNotFoundWithStatusOne) {
  testdb::TempDir dir;
  const ProgramRun run = RunProgram(dir.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "File not found: GEDCOM.INX is not in " + dir.path + "\n");
  EXPECT_TRUE(dir.Entries().empty());
}

TEST(CommandLine, ACompleteRunHandsOverToTheNextProgram) {
  testdb::TempDir dir;
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir.path, db.persons, db.families);
  testdb::InstallNextProgram(dir.path, "Tavinel4");
  const ProgramRun run = RunProgram(dir.path);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(testdb::ReadBytes(dir.File("TAVINEL4.RAN")), "started\n");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), db.persons.size() * 974);
}

TEST(CommandLine, NoNextProgramIsReportedAfterTheExport) {
  testdb::TempDir dir;
  testdb::WriteDatabase(dir.path, {{"1", "A", "B", "", "", {}, "M"}}, {});
  const ProgramRun run = RunProgram(dir.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output,
            "File not found: GEDCOM.txt was written, but the next program Tavinel4 (TAVINEL4.EXE) "
            "is not in " +
                dir.path + "\n");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), 974u);
}

// --help and --version answer and touch nothing; any other argument is a usage error. In each
// case the database is there and neither GEDCOM.txt nor the next program's trace appears.
TEST(CommandLine, ArgumentsOnlyPrintOrRefuseAndTouchNothing) {
  struct Case {
    const char* arguments;
    const char* redirection;  // which stream the answer is on
    int status;
    const char* begins;
  } cases[] = {
      {"--help", "2>/dev/null", 0, "Usage: gedcom-txt [--help | --version]\n\nRun it in"},
      {"--version", "2>/dev/null", 0, "gedcom-txt 1.0.0\n"},
      {"-h", "2>&1 >/dev/null", 2, "gedcom-txt: unknown argument '-h'\nUsage: gedcom-txt"},
      {"GEDCOM.INX", "2>&1 >/dev/null", 2, "gedcom-txt: unknown argument 'GEDCOM.INX'\n"},
      {"--help --version", "2>&1 >/dev/null", 2, "gedcom-txt: too many arguments\n"},
      {"\"$(printf 'a\\033[2Jb')\"", "2>&1 >/dev/null", 2,
       "gedcom-txt: unknown argument 'a\\x1b[2Jb'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    testdb::TempDir dir;
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(dir.path, db.persons, db.families);
    testdb::InstallNextProgram(dir.path, "Tavinel4");
    const auto before = dir.Entries();
    const ProgramRun run = RunProgram(dir.path, c.arguments, c.redirection);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output.rfind(c.begins, 0), 0u) << run.output;
    EXPECT_EQ(dir.Entries(), before);
  }
}

// A name with controls in it (ESC, C1 both as U+009B and as a raw byte, DEL), an accent and a
// byte of no UTF-8 character: on standard error every control and stray byte is written out
// as \xNN, and the accent stays as the name has it.
TEST(CommandLine, ControlsInAReportNeverReachTheTerminalAndANameStaysReadable) {
  testdb::TempDir dir;
  const std::string sub = dir.path +
                          "/bad\x1b[2J\xc2\x9b"
                          "31m\x9bx\x7f-\xc3\xa9t\xc3\xa9-\xe9";
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  const ProgramRun run = RunProgram(sub);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, "File not found: GEDCOM.INX is not in " + dir.path +
                            "/bad\\x1b[2J\\xc2\\x9b31m\\x9bx\\x7f-\xc3\xa9t\xc3\xa9-\\xe9\n");
}

TEST(SampleDatabase, CommittedFilesMatchTheirSourceTable) {
  testdb::TempDir dir;
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir.path, db.persons, db.families);
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testdb::ReadBytes(std::string(GEDCOM_SOURCE_DIR "/examples/famille/") + name),
              testdb::ReadBytes(dir.File(name)));
  }
}

// The sample's GEDCOM.txt, committed beside it, is what the export writes from it, byte for byte.
// After a deliberate change of the sample or of the line, export a copy of examples/famille again
// and copy its GEDCOM.txt over examples/famille-GEDCOM.txt once the difference is checked.
TEST(SampleDatabase, ExportsToTheCommittedGoldenFile) {
  testdb::TempDir dir;
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"})
    testdb::WriteBytes(
        dir.File(name),
        testdb::ReadBytes(std::string(GEDCOM_SOURCE_DIR "/examples/famille/") + name));
  testdb::InstallNextProgram(dir.path);
  const testdb::StepOutcome outcome = testdb::RunStepIn(dir.path);
  ASSERT_TRUE(outcome.handed_over) << outcome.error.message << ": " << outcome.error.detail;
  const std::string golden = testdb::ReadBytes(GEDCOM_SOURCE_DIR "/examples/famille-GEDCOM.txt");
  const std::string written = testdb::ReadBytes(dir.File("GEDCOM.txt"));
  ASSERT_EQ(golden.size(), 32u * 974) << "the golden file is missing or cut";
  if (written == golden) return;
  size_t at = 0;
  while (at < written.size() && at < golden.size() && written[at] == golden[at]) ++at;
  ADD_FAILURE() << "GEDCOM.txt differs from the golden file at byte " << at << " (line "
                << at / 974 + 1 << ", column " << at % 974 + 1 << "); written " << written.size()
                << " bytes, golden " << golden.size();
}

TEST(SampleDatabase, HasWhatTheSampleIsMeantToShow) {
  const auto db = testdb::SampleFamily();
  EXPECT_GE(db.persons.size(), 30u);
  int five_families = 0, unknown_sex = 0;
  for (const auto& p : db.persons) {
    int used = 0;
    for (const auto& r : p.refs) used += r.empty() ? 0 : 1;
    five_families += used == 5;
    unknown_sex += p.sex != "F" && p.sex != "M";
  }
  EXPECT_EQ(five_families, 1);
  EXPECT_EQ(unknown_sex, 1);
}

}  // namespace
