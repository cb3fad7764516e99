// What a user sees when the database or the disk is not as it should be: the fatal message with
// what failed, the previous GEDCOM.txt untouched, nothing created and nothing left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/process_state.h"
#include "tests/support/run_step.h"
#include "tests/support/temp_dir.h"

using testdb::Family;
using testdb::Person;

namespace {

// Recognisable bytes standing in for an earlier export: a failing run must leave exactly these in
// GEDCOM.txt.
const std::string kPrevious = "the previous export\r\n";

// Every test starts from a sound two-person database, an installed next program and an earlier
// export, then spoils one or two things, so the failure seen comes from what the test changed.
struct FailureTest : test_support::ProcessStateTest {
  testdb::TempDir dir;
  std::vector<std::string> before;

  void SetUp() override {
    ProcessStateTest::SetUp();
    testdb::InstallNextProgram(dir.path);
    Person a{"1", "DURAND", "Jean", "", "", {"1", "", "", "", ""}, "M"};
    Person b{"2", "MARTIN", "Marie", "", "", {"1", "", "", "", ""}, "F"};
    // Both persons refer to family 1, whose fields are husband, wife, date and place, so a full
    // run fetches person and family records alike.
    testdb::WriteDatabase(dir.path, {a, b}, {{"1", "2", "12/05/1870", "Lyon"}});
    testdb::WriteBytes(dir.File("GEDCOM.txt"), kPrevious);
  }

  // Runs the step expecting a fatal error; checks that the previous output is intact and that
  // the directory holds exactly what it held before.
  testdb::FatalExit RunExpectingFatal() {
    // Taken here and not in SetUp, because a test may already have removed or replaced files on
    // purpose.
    before = dir.Entries();
    const auto outcome = testdb::RunStepIn(dir.path);
    // Faults put into the file calls last for one run only: a test that runs twice must install
    // its fault again before the second run.
    platform::ResetFileCalls();
    // EXPECT and not ASSERT, since gtest's ASSERT macros need a function that returns void and
    // this one returns the error.
    EXPECT_TRUE(outcome.fatal);
    EXPECT_FALSE(outcome.handed_over);
    EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")), kPrevious);
    // Comparing the whole listing also catches a half-written output left under some other name.
    EXPECT_EQ(dir.Entries(), before) << "a file was created or left behind";
    return outcome.error;
  }
};

TEST_F(FailureTest, MissingDatabaseFilesAreFileNotFoundAndNothingIsCreated) {
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"}) {
    SCOPED_TRACE(name);
    // Each file is kept in memory and put back at the end of the pass, so exactly one is missing
    // in each run.
    const std::string saved = testdb::ReadBytes(dir.File(name));
    std::remove(dir.File(name).c_str());
    const auto error = RunExpectingFatal();
    EXPECT_EQ(error.message, "File not found");
    EXPECT_NE(error.detail.find(name), std::string::npos) << error.detail;
    testdb::WriteBytes(dir.File(name), saved);
  }
}

// The files are taken in the order person index, person records, family index, family records,
// so that order decides which failure a user is told about.
TEST_F(FailureTest, TheFirstFileInSetUpOrderIsTheOneReported) {
  // Both files are missing here; GEDCOM.DAT comes second in the order and GEDCOM.DFT fourth, so
  // the report must name GEDCOM.DAT.
  std::remove(dir.File("GEDCOM.DFT").c_str());
  std::remove(dir.File("GEDCOM.DAT").c_str());
  EXPECT_NE(RunExpectingFatal().detail.find("GEDCOM.DAT"), std::string::npos);
}

TEST_F(FailureTest, IndexFilesShorterThanTheirHeaderAndTablesSay) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The arguments are key count, record length, entry count and the record numbers: one key, 266
  // bytes a record, two entries.
  const std::string good = testdb::IndexFile(1, 266, 2, {1, 2});
  // The header is 6 bytes long, so the cuts fall inside it, right after it, inside the key table,
  // and one byte before the end of the record numbers.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"half a header", good.substr(0, 3)},
      {"header only", good.substr(0, 6)},
      {"key table cut", good.substr(0, 12)},
      {"record numbers cut", good.substr(0, good.size() - 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testdb::WriteBytes(dir.File("GEDCOM.INX"), c.bytes);
    const auto error = RunExpectingFatal();
    EXPECT_EQ(error.message, "Illegal function call");
    EXPECT_NE(error.detail.find("GEDCOM.INX is shorter than its header and tables say"),
              std::string::npos)
        << error.detail;
  }
}

// Each count is made negative in turn while the other values stay plausible, so each check has to
// fire by itself.
TEST_F(FailureTest, NegativeCountsInAnIndexHeader) {
  testdb::WriteBytes(dir.File("GEDCOM.IFX"), testdb::IndexFile(-1, 160, 1, {1}));
  auto error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Illegal function call");
  EXPECT_NE(error.detail.find("key count -1 is negative"), std::string::npos) << error.detail;

  testdb::WriteBytes(dir.File("GEDCOM.IFX"), testdb::IndexFile(1, 160, -3, {}));
  error = RunExpectingFatal();
  EXPECT_NE(error.detail.find("entry count -3 is negative"), std::string::npos) << error.detail;
}

TEST_F(FailureTest, ARecordLengthBelowWhatIsReadFailsAtTheFirstFetch) {
  // A person record is read up to its sex byte at offset 265, so 266 is the least length that
  // works and 265 is one too few.
  testdb::WriteBytes(dir.File("GEDCOM.INX"), testdb::IndexFile(1, 265, 2, {1, 2}));
  auto error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Bad record length");
  EXPECT_NE(error.detail.find("GEDCOM.DAT"), std::string::npos) << error.detail;

  // The person index must be sound again, or the run would stop at GEDCOM.DAT and never reach the
  // family length of 159, one below the 160 needed.
  testdb::WriteBytes(dir.File("GEDCOM.INX"), testdb::IndexFile(1, 266, 2, {1, 2}));
  testdb::WriteBytes(dir.File("GEDCOM.IFX"), testdb::IndexFile(1, 159, 1, {1}));
  error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Bad record length");
  EXPECT_NE(error.detail.find("GEDCOM.DFT"), std::string::npos) << error.detail;

  // A negative length gets the same message as one that is merely too small.
  testdb::WriteBytes(dir.File("GEDCOM.IFX"), testdb::IndexFile(1, -160, 1, {1}));
  error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Bad record length");
}

TEST_F(FailureTest, AShortRecordLengthIsHarmlessWhenNothingIsFetched) {
  // With an entry count of 0 there are no persons, so the length of 100 is never put to use. The
  // run succeeds and the earlier export gives way to an empty file.
  testdb::WriteBytes(dir.File("GEDCOM.INX"), testdb::IndexFile(1, 100, 0, {}));
  const auto outcome = testdb::RunStepIn(dir.path);
  EXPECT_FALSE(outcome.fatal);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")), "");
}

TEST_F(FailureTest, RecordNumbersBelowOneAreBadRecordNumbers) {
  struct Case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* detail;
  };
  // The first two cases hold a bad number in the table itself. In the third the table is empty
  // while person 1 still refers to family 1, and the missing entry counts as record number 0.
  const std::vector<Case> cases = {
      {"person entry 0", "GEDCOM.INX", testdb::IndexFile(1, 266, 2, {1, 0}),
       "record number 0 for person 2"},
      {"person entry negative", "GEDCOM.INX", testdb::IndexFile(1, 266, 2, {-4, 2}),
       "record number -4 for person 1"},
      {"family beyond the count", "GEDCOM.IFX", testdb::IndexFile(1, 160, 0, {}),
       "record number 0 for family 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testdb::WriteBytes(dir.File(c.file), c.bytes);
    const auto error = RunExpectingFatal();
    EXPECT_EQ(error.message, "Bad record number");
    EXPECT_NE(error.detail.find(c.detail), std::string::npos) << error.detail;
    // The cases damage different files, so the whole database is written afresh; otherwise a bad
    // GEDCOM.INX would hide the fault in GEDCOM.IFX.
    SetUp();
  }
}

// ---- Disk faults ----

int g_writes_left = 0;
// Lets g_writes_left calls through, each taking at most 100 bytes, then fails every later one. The
// short counts also make the caller carry on with the bytes that were not taken.
ssize_t WriteThenFillDisk(int fd, const void* buf, size_t n) {
  if (g_writes_left-- > 0) return ::write(fd, buf, n < 100 ? n : 100);
  errno = ENOSPC;
  return -1;
}
// The descriptor is really closed so that none leaks, and errno is set afterwards because the real
// close may change it.
int FailingClose(int fd) {
  ::close(fd);
  errno = EIO;
  return -1;
}
// Reports a full disk only at the flush, after the writes themselves have succeeded.
int FailingFsync(int) {
  errno = ENOSPC;
  return -1;
}
// Fails from the first call, so no record can be fetched at all.
ssize_t FailingPread(int, void*, size_t, off_t) {
  errno = EIO;
  return -1;
}

TEST_F(FailureTest, AFullDiskPartWayIsDiskFull) {
  std::vector<Person> persons;
  // Twenty lines of 974 bytes make 19480 bytes, far more than the 300 that three writes of 100 let
  // through.
  for (int i = 1; i <= 20; ++i) persons.push_back({std::to_string(i), "N", "", "", "", {}, "M"});
  testdb::WriteDatabase(dir.path, persons, {});
  g_writes_left = 3;
  platform::TheFileCalls().write = WriteThenFillDisk;
  const auto error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Disk full");
  EXPECT_NE(error.detail.find("GEDCOM.txt"), std::string::npos) << error.detail;
}

TEST_F(FailureTest, FailuresWhenFinishingTheOutput) {
  // RunExpectingFatal puts the real calls back, so the second run below meets the failing close
  // alone.
  platform::TheFileCalls().fsync = FailingFsync;
  EXPECT_EQ(RunExpectingFatal().message, "Disk full");
  platform::TheFileCalls().close = FailingClose;
  const auto error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Device I/O error");
  EXPECT_NE(error.detail.find("GEDCOM.txt"), std::string::npos) << error.detail;
}

TEST_F(FailureTest, AReadErrorOnARecordFile) {
  platform::TheFileCalls().pread = FailingPread;
  const auto error = RunExpectingFatal();
  EXPECT_EQ(error.message, "Device I/O error");
  // The fault shows at the first record fetch, and the detail names both the record and its file.
  EXPECT_NE(error.detail.find("record 1 of GEDCOM.DAT"), std::string::npos) << error.detail;
}

// ---- The hand-over ----

TEST_F(FailureTest, TheNextProgramIsFoundInTheCurrentDirectoryInAnyLetterCase) {
  struct Case {
    const char* name;
    const char* started;
  };
  for (const Case c : {Case{"TAVINEL4.EXE", "TAVINEL4.EXE"}, Case{"tavinel4.exe", "tavinel4.exe"},
                       Case{"Tavinel4", "Tavinel4"}, Case{"TAVINEL4", "TAVINEL4"}}) {
    SCOPED_TRACE(c.name);
    // SetUp installed this name; it has to go so that only the name under test can be found. On
    // later passes there is nothing left to remove.
    std::remove(dir.File("TAVINEL4.EXE").c_str());
    testdb::InstallNextProgram(dir.path, c.name);
    const auto outcome = testdb::RunStepIn(dir.path);
    EXPECT_TRUE(outcome.handed_over);
    // The program is reported under the name it has on the disk, not under a fixed spelling.
    EXPECT_EQ(outcome.program, c.started);
    std::remove(dir.File(c.name).c_str());
  }
}

TEST_F(FailureTest, AMissingNextProgramIsFileNotFoundAfterTheExportIsComplete) {
  std::remove(dir.File("TAVINEL4.EXE").c_str());
  const auto outcome = testdb::RunStepIn(dir.path);
  ASSERT_TRUE(outcome.fatal);
  EXPECT_EQ(outcome.error.message, "File not found");
  EXPECT_NE(outcome.error.detail.find("Tavinel4"), std::string::npos);
  // The export is finished before the next program is looked for, so the new file stands, two
  // lines of 974 bytes, and RunExpectingFatal cannot be used here.
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.txt")).size(), 2u * 974);
}

TEST_F(FailureTest, ANextProgramThatCannotBeRunIsNotStarted) {
  std::remove(dir.File("TAVINEL4.EXE").c_str());
  // Mode 0644 has no execute bit: the file is found but cannot be started.
  testdb::InstallNextProgram(dir.path, "TAVINEL4.EXE", 0644);
  auto outcome = testdb::RunStepIn(dir.path);
  ASSERT_TRUE(outcome.fatal);
  EXPECT_EQ(outcome.error.message, "Permission denied");
  EXPECT_NE(outcome.error.detail.find("not an executable file"), std::string::npos);

  // A directory of that name is no program either, and the report says what it is.
  std::remove(dir.File("TAVINEL4.EXE").c_str());
  mkdir(dir.File("TAVINEL4.EXE").c_str(), 0755);
  outcome = testdb::RunStepIn(dir.path);
  ASSERT_TRUE(outcome.fatal);
  EXPECT_EQ(outcome.error.message, "Path/File access error");
  EXPECT_NE(outcome.error.detail.find("TAVINEL4.EXE is a directory"), std::string::npos);
  rmdir(dir.File("TAVINEL4.EXE").c_str());
}

}  // namespace
