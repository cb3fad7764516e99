// A file of an output set that another writer fills by name: created with the target's
// permissions, synced and put in place with the others, and gone with them after a failure.
#include "platform/host/output_set.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/host/file_calls.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::OutputError;
using platform::OutputSet;

struct OutputSetByNameTest : ::testing::Test {
  testdb::TempDir dir;
  OutputSet set;
  OutputError error;

  void TearDown() override {
    platform::DiscardOutputSet(set);
    platform::ResetFileCalls();
  }
  ino_t by_name = 0;  // the inode of the file written by name
  // Begins a set of "plain" (written through the set) and "byname", and fills both.
  void BeginAndFill() {
    ASSERT_TRUE(platform::BeginOutputSet(set, dir.path, {"plain", "byname"}, &error));
    ASSERT_TRUE(platform::WriteOutput(set, 0, "written through the set", &error));
    const std::string name = platform::ReserveOutputByName(set, 1);
    EXPECT_EQ(name.rfind(dir.File(".byname."), 0), 0u) << name;
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0) << "the temporary exists";
    EXPECT_EQ(st.st_size, 0);
    by_name = st.st_ino;
    testdb::WriteBytes(name, "written by name");  // opened, written and closed by someone else
  }
};

std::vector<ino_t> g_synced;  // the files synced, by inode
int RecordingFsync(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) == 0) g_synced.push_back(st.st_ino);
  return ::fsync(fd);
}
int g_fsyncs_left = 0;
int FsyncThenFail(int fd) {
  if (g_fsyncs_left-- <= 0) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}

TEST_F(OutputSetByNameTest, IsSyncedAndPutInPlaceWithTheOthersKeepingThePermissions) {
  testdb::WriteBytes(dir.File("byname"), "previous");
  ASSERT_EQ(::chmod(dir.File("byname").c_str(), 0600), 0);
  BeginAndFill();
  g_synced.clear();
  platform::TheFileCalls().fsync = RecordingFsync;
  ASSERT_TRUE(platform::CommitOutputSet(set, &error)) << error.operation << " " << error.file;
  EXPECT_EQ(std::count(g_synced.begin(), g_synced.end(), by_name), 1)
      << "the file written by name is synced once";
  EXPECT_EQ(testdb::ReadBytes(dir.File("plain")), "written through the set");
  EXPECT_EQ(testdb::ReadBytes(dir.File("byname")), "written by name");
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("byname").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private file stays private";
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"byname", "plain"}));
}

TEST_F(OutputSetByNameTest, AFailureLeavesThePreviousFilesAndNoTemporary) {
  struct Case {
    const char* what;
    bool commit;  // else the writer by name failed and the set is discarded
  };
  for (const Case c : {Case{"the writer by name failed", false},
                       Case{"the file written by name cannot be synced", true}}) {
    SCOPED_TRACE(c.what);
    testdb::WriteBytes(dir.File("plain"), "old plain");
    testdb::WriteBytes(dir.File("byname"), "old byname");
    BeginAndFill();
    if (c.commit) {
      g_fsyncs_left = 1;  // the first file, then not the second
      platform::TheFileCalls().fsync = FsyncThenFail;
      EXPECT_FALSE(platform::CommitOutputSet(set, &error));
      EXPECT_EQ(error.operation, "sync");
      EXPECT_EQ(error.file, dir.File("byname"));
      platform::ResetFileCalls();
    } else {
      platform::DiscardOutputSet(set);
    }
    EXPECT_EQ(testdb::ReadBytes(dir.File("plain")), "old plain");
    EXPECT_EQ(testdb::ReadBytes(dir.File("byname")), "old byname");
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"byname", "plain"}));
  }
}

}  // namespace
