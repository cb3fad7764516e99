// The database put in place as one set, through the real programs: an import killed outright
// (SIGKILL, as a power cut would) after each step of putting its files in place, then another
// program of the suite run in the folder; and imports that meet in one folder. Whatever happens,
// the folder ends with the whole old database or the whole new one, and nothing else.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/pty_process.h"
#include "tests/support/run_binary.h"
#include "tests/support/step_log.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testtmux::ShellQuote;

const std::vector<std::string> kDatabase = {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX",
                                            "GEDCOM.sqlite"};
const std::string kSample = GEDCOM_SOURCE_DIR "/examples/famille.ged";

using FileSet = std::map<std::string, std::string>;

FileSet DatabaseIn(const std::string& dir) {
  FileSet files;
  for (const std::string& name : kDatabase) files[name] = testdb::ReadBytes(dir + "/" + name);
  return files;
}

testdb::ProgramRun Import(const std::string& ged, const std::string& dir) {
  return testdb::RunShell(dir, ShellQuote(GEDCOM_IMPORT_BINARY) + " " + ShellQuote(ged));
}

using testdb::LinesOf;
using testdb::WaitFor;
using testdb::WaitForSteps;

// The slowed importer started in `work` (where it leaves import.pid) writing into `dir`, its
// steps logged into `steps`.
pid_t StartSlowImport(const std::string& work, const std::string& ged, const std::string& dir,
                      const std::string& steps, int pause_ms) {
  return testdb::StartDetached(
      {SLOW_IMPORT_BINARY, ged, dir}, work,
      {"SLOW_IMPORT_STEPS=" + steps, "SLOW_IMPORT_PAUSE_MS=" + std::to_string(pause_ms)});
}

struct InterruptedCommit : ::testing::Test {
  testdb::TempDir refs, work;
  std::string old_ged, new_ged;
  FileSet old_set, new_set;

  void SetUp() override {
    old_ged = work.File("old.ged");
    testdb::WriteBytes(old_ged,
                       "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Anne /Ancienne/\n1 SEX F\n"
                       "0 TRLR\n");
    new_ged = kSample;
    ASSERT_EQ(::mkdir(refs.File("old").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(refs.File("new").c_str(), 0755), 0);
    ASSERT_EQ(Import(old_ged, refs.File("old")).status, 0);
    ASSERT_EQ(Import(new_ged, refs.File("new")).status, 0);
    old_set = DatabaseIn(refs.File("old"));
    new_set = DatabaseIn(refs.File("new"));
    ASSERT_NE(old_set, new_set);
  }

  // How many steps a whole slowed import takes.
  int StepCount() {
    testdb::TempDir dir;
    const std::string steps = work.File("count.steps");
    const pid_t pid = StartSlowImport(work.path, new_ged, dir.path, steps, 0);
    EXPECT_EQ(WaitFor(pid), 0);
    return LinesOf(steps);
  }

  // A folder holding the old database, and a slowed import of the new one into it killed after
  // its `step`-th step was announced.
  void KillImportAtStep(const testdb::TempDir& dir, int step) {
    ASSERT_EQ(Import(old_ged, dir.path).status, 0);
    const std::string steps = work.File("run.steps");
    ::unlink(steps.c_str());
    const pid_t pid = StartSlowImport(work.path, new_ged, dir.path, steps, 30);
    ASSERT_TRUE(WaitForSteps(steps, step, pid)) << "the import ended before step " << step;
    ::kill(pid, SIGKILL);
    WaitFor(pid);
  }

  void ExpectOneWholeSet(const std::string& dir, const std::string& when) {
    const FileSet now = DatabaseIn(dir);
    EXPECT_TRUE(now == old_set || now == new_set) << when << ": the database is a mix";
  }
};

TEST_F(InterruptedCommit, AKillAtEachStepLeavesAWholeDatabaseOnceTheExportHasRun) {
  const int steps = StepCount();
  ASSERT_GE(steps, 8) << "each file synced and renamed, the records renamed";
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    testdb::TempDir dir;
    KillImportAtStep(dir, step);
    testdb::InstallNextProgram(dir.path, "Tavinel4");
    const testdb::ProgramRun exported = testdb::RunExportBinary(dir.path);
    ASSERT_EQ(exported.status, 0) << exported.output;
    ExpectOneWholeSet(dir.path, "after the export");
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX",
                                        "GEDCOM.sqlite", "GEDCOM.txt", "TAVINEL4.RAN", "Tavinel4"}))
        << "something of the killed import was left";
  }
}

TEST_F(InterruptedCommit, AKillAtEachStepIsFinishedByTheNextImport) {
  const int steps = StepCount();
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed at step " + std::to_string(step));
    testdb::TempDir dir;
    KillImportAtStep(dir, step);
    const testdb::ProgramRun again = Import(old_ged, dir.path);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(DatabaseIn(dir.path), old_set);
    EXPECT_EQ(dir.Entries(), kDatabase) << "something of the killed import was left";
  }
}

// A second import started at each step of the first waits for it, then writes its own whole
// database; both say that they wrote theirs.
TEST_F(InterruptedCommit, AnImportStartedAtEachStepOfAnotherWaitsThenWritesItsOwn) {
  const int steps = StepCount();
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("started at step " + std::to_string(step));
    testdb::TempDir dir;
    const std::string log = work.File("first.steps");
    ::unlink(log.c_str());
    const pid_t first = StartSlowImport(work.path, new_ged, dir.path, log, 30);
    ASSERT_TRUE(WaitForSteps(log, step, first));
    const testdb::ProgramRun second = Import(old_ged, dir.path);
    const int first_status = WaitFor(first);
    EXPECT_TRUE(WIFEXITED(first_status) && WEXITSTATUS(first_status) == 0);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Base écrite dans le répertoire courant"), std::string::npos)
        << second.output;
    EXPECT_EQ(DatabaseIn(dir.path), old_set) << "the second import's database, whole";
    EXPECT_EQ(dir.Entries(), kDatabase);
  }
}

TEST_F(InterruptedCommit, ImportsStartedTogetherEndWithOneWholeDatabase) {
  testdb::TempDir dir;
  std::vector<pid_t> runs;
  for (int i = 0; i < 6; ++i) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int null_fd = ::open("/dev/null", O_RDWR);
      ::dup2(null_fd, 1);
      ::dup2(null_fd, 2);
      const std::string& ged = i % 2 == 0 ? old_ged : new_ged;
      ::execl(GEDCOM_IMPORT_BINARY, GEDCOM_IMPORT_BINARY, ged.c_str(), dir.path.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
    runs.push_back(pid);
  }
  for (pid_t pid : runs) {
    const int status = WaitFor(pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ExpectOneWholeSet(dir.path, "after six imports at once");
  EXPECT_EQ(dir.Entries(), kDatabase);
}

// On a terminal, the import that waits says so.
TEST_F(InterruptedCommit, OnATerminalTheImportThatWaitsSaysSo) {
  testdb::TempDir dir;
  const std::string log = work.File("first.steps");
  const pid_t first = StartSlowImport(work.path, new_ged, dir.path, log, 200);
  ASSERT_TRUE(WaitForSteps(log, 1, first));
  const std::string script = work.File("second.sh");
  testdb::WriteBytes(script, "#!/bin/sh\nexec " + ShellQuote(GEDCOM_IMPORT_BINARY) + " " +
                                 ShellQuote(old_ged) + " " + ShellQuote(dir.path) + "\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  testpty::PtyProcess second(script, work.path, 25, 80);
  EXPECT_TRUE(second.ReadUntil(
      "un autre programme de la suite écrit dans " + dir.path + " ; attente de sa fin", 10000))
      << second.output;
  EXPECT_TRUE(second.ReadToEnd(20000));
  EXPECT_EQ(WaitFor(first), 0);
  EXPECT_EQ(DatabaseIn(dir.path), old_set);
}

}  // namespace
