// A directory written beside its target and swapped in whole: the new one in place after the
// commit, the previous one untouched after any failure, nothing left behind, and a folder that
// this program did not write never replaced.
#include "platform/host/directory_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/cleanup.h"
#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "tests/support/database_writer.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::CommitDirectoryOutput;
using platform::CreateDirectoryOutput;
using platform::DirectoryOutput;
using platform::WriteDirectoryFile;

const char kMarker[] = ".marker";

struct DirectoryOutputTest : ::testing::Test {
  testdb::TempDir parent;
  std::string target = parent.File("site");

  void TearDown() override {
    platform::ResetFileCalls();
    platform::SetDirectoryExchangeForTest(true);
  }
  // A previous site of ours: the marker, an index and a page the new site will not have.
  void WritePrevious() {
    std::filesystem::create_directory(target);
    testdb::WriteBytes(target + "/" + kMarker, "");
    testdb::WriteBytes(target + "/index.html", "previous index");
    testdb::WriteBytes(target + "/old.html", "previous page");
  }
  void ExpectPreviousIntact() {
    EXPECT_EQ(testdb::EntriesOf(target),
              (std::vector<std::string>{kMarker, "index.html", "old.html"}));
    EXPECT_EQ(testdb::ReadBytes(target + "/index.html"), "previous index");
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"}) << "something left";
  }
  // Writes the new site: the marker, index.html and a.html.
  std::string WriteNewSite() {
    DirectoryOutput out;
    CreateDirectoryOutput(out, target, kMarker);
    WriteDirectoryFile(out, kMarker, "");
    WriteDirectoryFile(out, "index.html", "new index");
    WriteDirectoryFile(out, "a.html", "page A");
    return CommitDirectoryOutput(out);
  }
  void ExpectNewSite() {
    EXPECT_EQ(testdb::EntriesOf(target),
              (std::vector<std::string>{kMarker, "a.html", "index.html"}));
    EXPECT_EQ(testdb::ReadBytes(target + "/index.html"), "new index");
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"}) << "something left";
  }
};

TEST_F(DirectoryOutputTest, ANewFolderAppearsWholeWithTheUsualPermissions) {
  EXPECT_EQ(WriteNewSite(), "");
  ExpectNewSite();
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0777 & ~mask);
  ASSERT_EQ(stat((target + "/a.html").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(DirectoryOutputTest, APreviousSiteIsReplacedByExchangeOrBySettingItAside) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchange" : "set aside");
    platform::SetDirectoryExchangeForTest(exchange);
    std::filesystem::remove_all(target);
    WritePrevious();
    EXPECT_EQ(WriteNewSite(), "");
    ExpectNewSite();
  }
}

TEST_F(DirectoryOutputTest, AnEmptyFolderIsTakenAndALinkIsFollowed) {
  std::filesystem::create_directory(target);
  EXPECT_EQ(WriteNewSite(), "");
  ExpectNewSite();
  // A link to a site: the site is replaced where it lies, the link stays a link.
  const std::string link = parent.File("link");
  std::filesystem::create_directory_symlink("site", link);
  DirectoryOutput out;
  CreateDirectoryOutput(out, link, kMarker);
  EXPECT_EQ(out.target, std::filesystem::canonical(target).string());
  WriteDirectoryFile(out, kMarker, "");
  WriteDirectoryFile(out, "b.html", "page B");
  CommitDirectoryOutput(out);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testdb::EntriesOf(target), (std::vector<std::string>{kMarker, "b.html"}));
  EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{"link", "site"}));
}

TEST_F(DirectoryOutputTest, APreviousSiteHoldingAFolderIsKeptAsideNotDeleted) {
  WritePrevious();
  std::filesystem::create_directory(target + "/photos");
  testdb::WriteBytes(target + "/photos/a.jpg", "jpeg");
  const std::string left = WriteNewSite();
  ASSERT_NE(left, "");
  EXPECT_EQ(testdb::ReadBytes(left + "/photos/a.jpg"), "jpeg");
  EXPECT_EQ(testdb::ReadBytes(target + "/index.html"), "new index");
}

TEST_F(DirectoryOutputTest, AFolderThisProgramDidNotWriteIsRefusedBeforeAnythingIsCreated) {
  std::filesystem::create_directory(target);
  testdb::WriteBytes(target + "/thesis.txt", "years of work");
  DirectoryOutput out;
  testdb::FatalCapture capture;
  try {
    CreateDirectoryOutput(out, target, kMarker);
    FAIL() << "accepted";
  } catch (const testdb::FatalExit& e) {
    EXPECT_EQ(e.message, "Path/File access error");
    EXPECT_NE(e.detail.find("did not write (no .marker in it)"), std::string::npos) << e.detail;
  }
  EXPECT_EQ(testdb::ReadBytes(target + "/thesis.txt"), "years of work");
  EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"});

  testdb::WriteBytes(parent.File("file"), "x");
  EXPECT_EQ(
      testdb::FatalMessageOf([&] { CreateDirectoryOutput(out, parent.File("file"), kMarker); }),
      "Path/File access error");
  EXPECT_EQ(testdb::FatalMessageOf(
                [&] { CreateDirectoryOutput(out, parent.File("none/site"), kMarker); }),
            "Path/File access error");
  EXPECT_EQ(testdb::FatalMessageOf([&] { CreateDirectoryOutput(out, "/", kMarker); }),
            "Bad file name");
  EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{"file", "site"}));
}

ssize_t WriteWithFullDisk(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
int FailingSync(int) {
  errno = EIO;
  return -1;
}

TEST_F(DirectoryOutputTest, AFailedWriteLeavesThePreviousSiteAndNothingElse) {
  struct {
    const char* what;
    void (*inject)();
    const char* message;
  } cases[] = {
      {"full disk", [] { platform::TheFileCalls().write = WriteWithFullDisk; }, "Disk full"},
      {"failed flush", [] { platform::TheFileCalls().syncfs = FailingSync; }, "Device I/O error"},
  };
  WritePrevious();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = testdb::FatalMessageOf([&] {
      DirectoryOutput out;
      CreateDirectoryOutput(out, target, kMarker);
      WriteDirectoryFile(out, "index.html", "new index");
      c.inject();
      WriteDirectoryFile(out, "a.html", "page A");
      CommitDirectoryOutput(out);
    });
    platform::ResetFileCalls();
    EXPECT_EQ(message, c.message);
    ExpectPreviousIntact();
  }
}

TEST_F(DirectoryOutputTest, TheSignalCleanupRemovesTheHalfWrittenFolder) {
  WritePrevious();
  DirectoryOutput out;
  CreateDirectoryOutput(out, target, kMarker);
  WriteDirectoryFile(out, "index.html", "new index");
  WriteDirectoryFile(out, "a.html", "page A");
  platform::RunCleanups();  // what a signal handler runs
  ExpectPreviousIntact();
}

TEST_F(DirectoryOutputTest, DiscardLeavesThePreviousSite) {
  WritePrevious();
  DirectoryOutput out;
  CreateDirectoryOutput(out, target, kMarker);
  WriteDirectoryFile(out, "index.html", "new index");
  platform::DiscardDirectoryOutput(out);
  ExpectPreviousIntact();
}

TEST_F(DirectoryOutputTest, OnlyPlainRelativeNamesEachWrittenOnce) {
  for (const std::string& name :
       {std::string("../escape.html"), std::string("a/../b.html"), std::string("/abs.html"),
        std::string("a//b.html"), std::string("a/"), std::string(".."), std::string(""),
        std::string(256, 'x'), std::string("a/b/c/d/e/f.html")}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testdb::FatalMessageOf([&] {
                DirectoryOutput out;
                CreateDirectoryOutput(out, target, kMarker);
                WriteDirectoryFile(out, name, "x");
              }),
              "Bad file name");
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{});
  }
  for (const auto& names :
       {std::vector<std::string>{"a.html", "a.html"},
        std::vector<std::string>{"p/a.html", "p/a.html"}, std::vector<std::string>{"p", "p/a.html"},
        std::vector<std::string>{"p/a.html", "p"}}) {
    SCOPED_TRACE(names[0] + " then " + names[1]);
    EXPECT_EQ(testdb::FatalMessageOf([&] {
                DirectoryOutput out;
                CreateDirectoryOutput(out, target, kMarker);
                for (const std::string& name : names) WriteDirectoryFile(out, name, "x");
              }),
              "Bad file name");
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{});
  }
}

// A site of folders: each folder made gets the marker, the whole tree is swapped in, and the
// next site replaces it whole, folders that the new one lacks included.
TEST_F(DirectoryOutputTest, FilesInFoldersAreWrittenAndReplacedWhole) {
  for (bool exchange : {true, false}) {
    SCOPED_TRACE(exchange ? "exchange" : "set aside");
    platform::SetDirectoryExchangeForTest(exchange);
    std::filesystem::remove_all(target);
    DirectoryOutput out;
    CreateDirectoryOutput(out, target, kMarker);
    WriteDirectoryFile(out, kMarker, "");
    WriteDirectoryFile(out, "personnes/0a/p1.html", "one");
    WriteDirectoryFile(out, "personnes/0a/p2.html", "two");
    WriteDirectoryFile(out, "personnes/ff/p3.html", "three");
    EXPECT_EQ(CommitDirectoryOutput(out), "");
    EXPECT_EQ(testdb::EntriesOf(target + "/personnes"),
              (std::vector<std::string>{kMarker, "0a", "ff"}));
    EXPECT_EQ(testdb::EntriesOf(target + "/personnes/0a"),
              (std::vector<std::string>{kMarker, "p1.html", "p2.html"}));
    EXPECT_EQ(testdb::ReadBytes(target + "/personnes/ff/p3.html"), "three");

    EXPECT_EQ(WriteNewSite(), "");
    ExpectNewSite();
  }
}

// A file that the previous site holds with the same bytes is linked, not written: the same file
// on disk, the previous site unchanged until the swap. Another content is written anew.
TEST_F(DirectoryOutputTest, AFileThePreviousSiteHoldsAlreadyIsLinkedNotWritten) {
  WritePrevious();
  struct stat old_index {
  }, old_page{};
  ASSERT_EQ(stat((target + "/index.html").c_str(), &old_index), 0);
  ASSERT_EQ(stat((target + "/old.html").c_str(), &old_page), 0);
  DirectoryOutput out;
  CreateDirectoryOutput(out, target, kMarker);
  WriteDirectoryFile(out, kMarker, "");
  WriteDirectoryFile(out, "index.html", "previous index");
  WriteDirectoryFile(out, "old.html", "previous page, changed");
  EXPECT_EQ(testdb::ReadBytes(target + "/old.html"), "previous page");
  EXPECT_EQ(CommitDirectoryOutput(out), "");
  struct stat new_index {
  }, new_page{};
  ASSERT_EQ(stat((target + "/index.html").c_str(), &new_index), 0);
  ASSERT_EQ(stat((target + "/old.html").c_str(), &new_page), 0);
  EXPECT_EQ(new_index.st_ino, old_index.st_ino);
  EXPECT_EQ(new_index.st_nlink, 1u);  // the previous site's name is gone with it
  EXPECT_NE(new_page.st_ino, old_page.st_ino);
  EXPECT_EQ(testdb::ReadBytes(target + "/old.html"), "previous page, changed");
}

TEST_F(DirectoryOutputTest, TheSignalCleanupRemovesAHalfWrittenTreeOfFolders) {
  WritePrevious();
  DirectoryOutput out;
  CreateDirectoryOutput(out, target, kMarker);
  for (int i = 0; i < 300; ++i)
    WriteDirectoryFile(out, "p/" + std::to_string(i % 7) + "/" + std::to_string(i) + ".html", "x");
  platform::RunCleanups();  // what a signal handler runs
  ExpectPreviousIntact();
}

// What a run killed outright left (a temporary folder with folders of ours in it) goes at the
// next run; a folder without the marker, which someone else put there, stays with its parent.
TEST_F(DirectoryOutputTest, LeftoversOfAKilledRunGoWithTheirFoldersOfOurs) {
  const std::string ours = parent.File(".site.Ab12Cd"), theirs = parent.File(".site.Zz99Zz");
  for (const std::string& dir : {ours, theirs}) {
    std::filesystem::create_directories(dir + "/p/0a");
    testdb::WriteBytes(dir + "/p/" + kMarker, "");
    testdb::WriteBytes(dir + "/p/0a/" + kMarker, "");
    testdb::WriteBytes(dir + "/p/0a/x.html", "x");
  }
  std::filesystem::create_directory(theirs + "/photos");
  testdb::WriteBytes(theirs + "/photos/a.jpg", "jpeg");
  EXPECT_EQ(WriteNewSite(), "");
  EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{".site.Zz99Zz", "site"}));
  EXPECT_EQ(testdb::EntriesOf(theirs), std::vector<std::string>{"photos"});
  EXPECT_EQ(testdb::ReadBytes(theirs + "/photos/a.jpg"), "jpeg");
}

}  // namespace
