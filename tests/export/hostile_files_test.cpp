// The real program among odd files: FIFOs under database names, a replaced private output, a
// process out of file descriptors, next programs that are no programs, leftovers of killed runs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"

namespace {

using testdb::ProgramRun;

struct SampleDir : ::testing::Test {
  SampleDir() {
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(dir.path, db.persons, db.families);
    persons = db.persons.size();
  }
  testdb::TempDir dir;
  size_t persons = 0;
};

unsigned ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// A FIFO under an index name is refused like a directory, at once: nothing opens its other end.
TEST_F(SampleDir, AFifoUnderADatabaseNameIsNotARegularFileAndDoesNotBlock) {
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DFT"}) {
    SCOPED_TRACE(name);
    testdb::TempDir fifo_dir;
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(fifo_dir.path, db.persons, db.families);
    ASSERT_EQ(::unlink(fifo_dir.File(name).c_str()), 0);
    ASSERT_EQ(::mkfifo(fifo_dir.File(name).c_str(), 0644), 0);
    const ProgramRun run = testdb::RunExportBinary(fifo_dir.path, "", "2>&1", "exec timeout 10");
    EXPECT_EQ(run.status, 1) << "124 is a blocked open";
    EXPECT_EQ(run.output,
              std::string("Path/File access error: ") + name + " is not a regular file\n");
    EXPECT_EQ(testdb::ReadBytes(fifo_dir.File("GEDCOM.txt")), "");
  }
}

TEST_F(SampleDir, AReplacedOutputKeepsItsPermissionsAndAFirstOneFollowsTheUmask) {
  testdb::InstallNextProgram(dir.path, "Tavinel4");
  ProgramRun run = testdb::RunExportBinary(dir.path, "", "2>&1", "umask 027; exec");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ModeOf(dir.File("GEDCOM.txt")), 0640u);

  ASSERT_EQ(::chmod(dir.File("GEDCOM.txt").c_str(), 0600), 0);
  run = testdb::RunExportBinary(dir.path, "", "2>&1", "umask 022; exec");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(ModeOf(dir.File("GEDCOM.txt")), 0600u);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), persons * 974);
}

// With six descriptors (the standard three, GEDCOM.txt's temporary, the folder held while the
// database is opened, GEDCOM.INX's records) the look-up of the lower-case gedcom.ifx cannot read
// the directory: the report says so and never claims that a file which is there is missing.
TEST_F(SampleDir, OutOfFileDescriptorsIsReportedAsSuchNeverAsAMissingFile) {
  ASSERT_EQ(::rename(dir.File("GEDCOM.IFX").c_str(), dir.File("gedcom.ifx").c_str()), 0);
  // Descriptors that the test runner leaves open are closed first (by bash: sh takes only
  // one-digit descriptors), so that six means six; the program is bash's $0.
  const std::string with_six_descriptors =
      "exec bash -c 'for fd in $(ls /proc/$$/fd); do [ $fd -gt 2 ] && eval \"exec $fd>&-\"; "
      "done; ulimit -n 6; exec \"$0\"'";
  const ProgramRun run = testdb::RunExportBinary(dir.path, "", "2>&1", with_six_descriptors);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output.rfind("Too many files: ", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("GEDCOM.IFX"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("File not found"), std::string::npos) << run.output;
}

// In a directory holding the sample database and what `make` (shell commands) puts under the
// next program's name: the export completes, the hand-over fails with `message` (DIR standing
// for the directory), exit status 1, and nothing was started.
void ExpectAFailedHandOver(const std::string& make, std::string message) {
  testdb::TempDir dir;
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir.path, db.persons, db.families);
  ASSERT_EQ(testdb::RunShell(dir.path, make).status, 0);
  const ProgramRun run = testdb::RunExportBinary(dir.path);
  message.replace(message.find("DIR"), 3, dir.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.output, message);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), db.persons.size() * 974);
  EXPECT_EQ(testdb::ReadBytes(dir.File("TAVINEL4.RAN")), "");
}

TEST_F(SampleDir, ANextProgramThatIsNoProgramIsReportedByWhatItIs) {
  struct Case {
    const char* what;
    const char* make;  // shell commands that put it in place
    const char* message;
  } cases[] = {
      {"directory", "mkdir Tavinel4",
       "Path/File access error: GEDCOM.txt was written, but the next program Tavinel4 in DIR: "
       "Tavinel4 is a directory, not "
       "a program\n"},
      {"dangling link", "ln -s nowhere Tavinel4",
       "File not found: GEDCOM.txt was written, but the next program Tavinel4 in DIR: Tavinel4 is "
       "a symbolic link to a file "
       "that does not exist\n"},
      {"FIFO", "mkfifo Tavinel4",
       "Path/File access error: GEDCOM.txt was written, but the next program Tavinel4 in DIR: "
       "Tavinel4 is not a regular "
       "file\n"},
      {"not executable", "printf '#!/bin/sh\\n' >tavinel4.exe && chmod 644 tavinel4.exe",
       "Permission denied: GEDCOM.txt was written, but the next program Tavinel4 (tavinel4.exe) in "
       "DIR is not an executable "
       "file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectAFailedHandOver(c.make, c.message);
  }
}

// A next program that is there and executable but that the system will not start: reported
// after the export is complete, as any other failure.
TEST_F(SampleDir, ANextProgramThatCannotStartIsReportedWithTheCause) {
  const std::string cannot_run =
      "Illegal function call: GEDCOM.txt was written, but the next program Tavinel4 (Tavinel4) in "
      "DIR cannot be started: "
      "Exec format error (it is not a program this system can run; a script begins with #!)\n";
  struct Case {
    const char* what;
    const char* make;  // shell commands that write Tavinel4
    std::string message;
  } cases[] = {
      {"script without #!", "printf 'echo started > TAVINEL4.RAN\\n' >Tavinel4", cannot_run},
      {"empty file", ": >Tavinel4", cannot_run},
      {"corrupt executable", "head -c 64 '" GEDCOM_TXT_BINARY "' >Tavinel4 && printf xx >>Tavinel4",
       cannot_run},
      {"missing interpreter", "printf '#!/nonexistent/sh\\n' >Tavinel4",
       "File not found: GEDCOM.txt was written, but the next program Tavinel4 (Tavinel4) in DIR "
       "cannot be started: No such "
       "file or directory (or the interpreter that its #! line names is missing)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectAFailedHandOver(std::string(c.make) + " && chmod 755 Tavinel4", c.message);
  }
}

// A killed run (SIGKILL cannot be caught) leaves its temporary file. The next run removes it
// unless a live process still holds it; names that are not ours stay.
TEST_F(SampleDir, LeftoversOfAKilledRunAreRemovedButNothingElse) {
  testdb::InstallNextProgram(dir.path, "Tavinel4");
  testdb::WriteBytes(dir.File(".GEDCOM.txt.AbC123"), "partial copy of personal data");
  testdb::WriteBytes(dir.File(".GEDCOM.txt.held01"), "being written by a live run");
  testdb::WriteBytes(dir.File(".GEDCOM.txt.old"), "not ours");
  testdb::WriteBytes(dir.File(".GEDCOM.txt.AbC1234"), "not ours either");
  // `flock` holds the lock as a writer does, and lives on through the run.
  const std::string hold = "flock '" + dir.File(".GEDCOM.txt.held01") +
                           "' sleep 30 </dev/null >/dev/null 2>&1 & echo $!";
  const ProgramRun holder = testdb::RunShell(dir.path, hold, "2>/dev/null");
  const pid_t holder_pid = std::stoi(holder.output);
  ::usleep(200 * 1000);

  const ProgramRun run = testdb::RunExportBinary(dir.path);
  ::kill(holder_pid, SIGTERM);
  EXPECT_EQ(run.status, 0) << run.output;
  const auto entries = dir.Entries();
  auto has = [&](const std::string& n) {
    return std::find(entries.begin(), entries.end(), n) != entries.end();
  };
  EXPECT_FALSE(has(".GEDCOM.txt.AbC123"));
  EXPECT_TRUE(has(".GEDCOM.txt.held01"));
  EXPECT_TRUE(has(".GEDCOM.txt.old"));
  EXPECT_TRUE(has(".GEDCOM.txt.AbC1234"));
}

}  // namespace
