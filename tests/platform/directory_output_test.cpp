// A directory written beside its target and swapped in whole: the new one in place after the
// commit, the previous one untouched after any failure, nothing left behind, and a folder that
// this program did not write, or could not remove whole, never replaced.
#include "platform/host/directory_output.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/cleanup.h"
#include "platform/host/directory_swap.h"
#include "platform/host/file_calls.h"
#include "tests/support/database_writer.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_dir.h"

namespace {

const char kMarker[] = ".marker";

using platform::CommitDirectoryOutput;
using platform::CreateDirectoryOutput;
using platform::DirectoryError;
using platform::DirectoryOutput;
using platform::DirectoryProblem;
using platform::WriteDirectoryFile;

// Each call below is expected to work; the helpers keep the tests to what they show.
void Create(DirectoryOutput& out, const std::string& target) {
  DirectoryError error;
  ASSERT_TRUE(CreateDirectoryOutput(out, target, kMarker, &error)) << error.path;
}
void Write(DirectoryOutput& out, const std::string& name, const std::string& bytes) {
  DirectoryError error;
  ASSERT_TRUE(WriteDirectoryFile(out, name, bytes, &error)) << error.path;
}
void Commit(DirectoryOutput& out) {
  DirectoryError error, left;
  ASSERT_TRUE(CommitDirectoryOutput(out, &error, &left)) << error.path;
  EXPECT_EQ(left.problem, DirectoryProblem::kNone) << left.path;
}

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
  // Writes the new site: the marker, index.html and a.html. What failed, else what stayed of
  // the previous site (problem kNone when nothing).
  DirectoryError WriteNewSite() {
    DirectoryOutput out;
    DirectoryError error, left;
    if (!CreateDirectoryOutput(out, target, kMarker, &error)) return error;
    for (const auto& [name, bytes] : {std::pair<const char*, const char*>{kMarker, ""},
                                      {"index.html", "new index"},
                                      {"a.html", "page A"}}) {
      if (!WriteDirectoryFile(out, name, bytes, &error)) return error;
    }
    if (!CommitDirectoryOutput(out, &error, &left)) return error;
    return left;
  }
  void ExpectNewSite() {
    EXPECT_EQ(testdb::EntriesOf(target),
              (std::vector<std::string>{kMarker, "a.html", "index.html"}));
    EXPECT_EQ(testdb::ReadBytes(target + "/index.html"), "new index");
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"}) << "something left";
  }
};

TEST_F(DirectoryOutputTest, ANewFolderAppearsWholeWithTheUsualPermissions) {
  EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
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
    EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
    ExpectNewSite();
  }
}

TEST_F(DirectoryOutputTest, AnEmptyFolderIsTakenAndALinkIsFollowed) {
  std::filesystem::create_directory(target);
  EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
  ExpectNewSite();
  // A link to a site: the site is replaced where it lies, the link stays a link.
  const std::string link = parent.File("link");
  std::filesystem::create_directory_symlink("site", link);
  DirectoryOutput out;
  Create(out, link);
  EXPECT_EQ(out.target, std::filesystem::canonical(target).string());
  Write(out, kMarker, "");
  Write(out, "b.html", "page B");
  Commit(out);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(testdb::EntriesOf(target), (std::vector<std::string>{kMarker, "b.html"}));
  EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{"link", "site"}));
}

// A previous site that could not be removed whole once replaced (a folder without the marker,
// which someone put there, or a FIFO) is refused before anything is created: it is never left
// behind under another name.
TEST_F(DirectoryOutputTest, APreviousSiteHoldingSomethingNotOursIsRefusedWhole) {
  const struct {
    const char* what;
    void (*add)(const std::string& site);
    const char* entry;
  } cases[] = {
      {"a folder of the user's",
       [](const std::string& site) {
         std::filesystem::create_directory(site + "/photos");
         testdb::WriteBytes(site + "/photos/a.jpg", "jpeg");
       },
       "/photos"},
      {"the same deep in folders of ours",
       [](const std::string& site) {
         std::filesystem::create_directories(site + "/p/0a/photos");
         testdb::WriteBytes(site + "/p/" + kMarker, "");
         testdb::WriteBytes(site + "/p/0a/" + kMarker, "");
       },
       "/p/0a/photos"},
      {"a FIFO", [](const std::string& site) { ::mkfifo((site + "/pipe").c_str(), 0600); },
       "/pipe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(target);
    WritePrevious();
    c.add(target);
    const std::vector<std::string> before = testdb::EntriesOf(target);
    const DirectoryError error = WriteNewSite();
    EXPECT_EQ(error.problem, DirectoryProblem::kForeignEntry);
    EXPECT_EQ(error.path, target + c.entry);
    EXPECT_EQ(testdb::EntriesOf(target), before);
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"});
  }
}

TEST_F(DirectoryOutputTest, AFolderThisProgramDidNotWriteIsRefusedBeforeAnythingIsCreated) {
  std::filesystem::create_directory(target);
  testdb::WriteBytes(target + "/thesis.txt", "years of work");
  testdb::WriteBytes(parent.File("file"), "x");
  const struct {
    std::string target;
    DirectoryProblem problem;
    std::string path;
  } cases[] = {
      {target, DirectoryProblem::kNotOurs, target},
      {parent.File("file"), DirectoryProblem::kNotAFolder, parent.File("file")},
      {parent.File("none/site"), DirectoryProblem::kNoParent, parent.File("none")},
      {"/", DirectoryProblem::kRootFolder, "/"},
      {"", DirectoryProblem::kNoName, ""},
      {parent.File("none/.."), DirectoryProblem::kNoName, parent.File("none/..")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    DirectoryOutput out;
    DirectoryError error;
    EXPECT_FALSE(CreateDirectoryOutput(out, c.target, kMarker, &error));
    EXPECT_EQ(error.problem, c.problem);
    EXPECT_EQ(error.path, c.path);
    EXPECT_EQ(testdb::ReadBytes(target + "/thesis.txt"), "years of work");
    EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{"file", "site"}));
  }
}

ssize_t WriteWithFullDisk(int, const void*, size_t) {
  errno = ENOSPC;
  return -1;
}
int FailingSync(int) {
  errno = EIO;
  return -1;
}
int FailingRename(const char*, const char*) {
  errno = EIO;
  return -1;
}

// With either swap; a failed rename only matters where the swap renames (setting aside), since
// the exchange is one call of its own.
TEST_F(DirectoryOutputTest, AFailedWriteLeavesThePreviousSiteAndNothingElse) {
  struct {
    const char* what;
    void (*inject)();
    DirectoryProblem problem;
    int code;
  } cases[] = {
      {"full disk", [] { platform::TheFileCalls().write = WriteWithFullDisk; },
       DirectoryProblem::kCannotWrite, ENOSPC},
      {"failed flush", [] { platform::TheFileCalls().syncfs = FailingSync; },
       DirectoryProblem::kCannotSync, EIO},
      {"failed rename", [] { platform::TheFileCalls().rename = FailingRename; },
       DirectoryProblem::kCannotReplace, EIO},
  };
  WritePrevious();
  for (bool exchange : {true, false}) {
    platform::SetDirectoryExchangeForTest(exchange);
    for (const auto& c : cases) {
      if (exchange && c.problem == DirectoryProblem::kCannotReplace) continue;
      SCOPED_TRACE(std::string(c.what) + (exchange ? ", exchange" : ", set aside"));
      DirectoryOutput out;
      DirectoryError error;
      Create(out, target);
      Write(out, "index.html", "new index");
      c.inject();
      const bool written =
          WriteDirectoryFile(out, "a.html", "page A", &error) && CommitDirectoryOutput(out, &error);
      platform::ResetFileCalls();
      platform::DiscardDirectoryOutput(out);
      EXPECT_FALSE(written);
      EXPECT_EQ(error.problem, c.problem);
      EXPECT_EQ(error.code, c.code);
      EXPECT_EQ(error.path,
                c.problem == DirectoryProblem::kCannotWrite ? target + "/a.html" : target);
      ExpectPreviousIntact();
    }
  }
}

TEST_F(DirectoryOutputTest, TheSignalCleanupRemovesTheHalfWrittenFolder) {
  WritePrevious();
  DirectoryOutput out;
  Create(out, target);
  Write(out, "index.html", "new index");
  Write(out, "a.html", "page A");
  platform::RunCleanups();  // what a signal handler runs
  ExpectPreviousIntact();
}

TEST_F(DirectoryOutputTest, DiscardLeavesThePreviousSite) {
  WritePrevious();
  DirectoryOutput out;
  Create(out, target);
  Write(out, "index.html", "new index");
  platform::DiscardDirectoryOutput(out);
  ExpectPreviousIntact();
}

TEST_F(DirectoryOutputTest, OnlyPlainRelativeNamesEachWrittenOnce) {
  for (const std::string& name :
       {std::string("../escape.html"), std::string("a/../b.html"), std::string("/abs.html"),
        std::string("a//b.html"), std::string("a/"), std::string(".."), std::string(""),
        std::string(256, 'x'), std::string("a/b/c/d/e/f.html")}) {
    SCOPED_TRACE(name);
    DirectoryOutput out;
    DirectoryError error;
    Create(out, target);
    EXPECT_FALSE(WriteDirectoryFile(out, name, "x", &error));
    EXPECT_EQ(error.problem, DirectoryProblem::kBadFileName);
    platform::DiscardDirectoryOutput(out);
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{});
  }
  for (const auto& names :
       {std::vector<std::string>{"a.html", "a.html"},
        std::vector<std::string>{"p/a.html", "p/a.html"}, std::vector<std::string>{"p", "p/a.html"},
        std::vector<std::string>{"p/a.html", "p"}}) {
    SCOPED_TRACE(names[0] + " then " + names[1]);
    DirectoryOutput out;
    DirectoryError error;
    Create(out, target);
    Write(out, names[0], "x");
    EXPECT_FALSE(WriteDirectoryFile(out, names[1], "x", &error));
    EXPECT_EQ(error.problem, DirectoryProblem::kBadFileName);
    platform::DiscardDirectoryOutput(out);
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
    Create(out, target);
    Write(out, kMarker, "");
    Write(out, "personnes/0a/p1.html", "one");
    Write(out, "personnes/0a/p2.html", "two");
    Write(out, "personnes/ff/p3.html", "three");
    Commit(out);
    EXPECT_EQ(testdb::EntriesOf(target + "/personnes"),
              (std::vector<std::string>{kMarker, "0a", "ff"}));
    EXPECT_EQ(testdb::EntriesOf(target + "/personnes/0a"),
              (std::vector<std::string>{kMarker, "p1.html", "p2.html"}));
    EXPECT_EQ(testdb::ReadBytes(target + "/personnes/ff/p3.html"), "three");

    EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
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
  Create(out, target);
  Write(out, kMarker, "");
  Write(out, "index.html", "previous index");
  Write(out, "old.html", "previous page, changed");
  EXPECT_EQ(testdb::ReadBytes(target + "/old.html"), "previous page");
  Commit(out);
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
  Create(out, target);
  for (int i = 0; i < 300; ++i)
    Write(out, "p/" + std::to_string(i % 7) + "/" + std::to_string(i) + ".html", "x");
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
  EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
  EXPECT_EQ(testdb::EntriesOf(parent.path), (std::vector<std::string>{".site.Zz99Zz", "site"}));
  EXPECT_EQ(testdb::EntriesOf(theirs), std::vector<std::string>{"photos"});
  EXPECT_EQ(testdb::ReadBytes(theirs + "/photos/a.jpg"), "jpeg");
}

// A swap by two renames killed at each point between its record and the record's removal: the
// next writer finishes it, the new site in place and nothing else left.
TEST_F(DirectoryOutputTest, ASwapKilledBetweenItsRenamesIsFinishedByTheNextWriter) {
  const std::string fresh = parent.File(".site.New123"), aside = parent.File(".site.Old456");
  const std::string record = platform::SwapRecordPath(parent.path, "site");
  const struct {
    const char* what;
    void (*after_record)(const std::string& target, const std::string& fresh,
                         const std::string& aside);
  } cases[] = {
      {"nothing renamed yet", [](const std::string&, const std::string&, const std::string&) {}},
      {"the previous one set aside",
       [](const std::string& target, const std::string&, const std::string& aside) {
         ASSERT_EQ(::rename(target.c_str(), aside.c_str()), 0);
       }},
      {"both renamed, the record still there",
       [](const std::string& target, const std::string& fresh, const std::string& aside) {
         ASSERT_EQ(::rename(target.c_str(), aside.c_str()), 0);
         ASSERT_EQ(::rename(fresh.c_str(), target.c_str()), 0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(parent.path);
    std::filesystem::create_directory(parent.path);
    WritePrevious();
    std::filesystem::create_directory(fresh);
    testdb::WriteBytes(fresh + "/" + kMarker, "");
    testdb::WriteBytes(fresh + "/killed.html", "the killed run's site");
    std::filesystem::create_directory(aside);  // the place holder
    int code = 0;
    ASSERT_TRUE(platform::WriteSwapRecord(record, fresh, target, aside, &code)) << code;
    c.after_record(target, fresh, aside);
    // The next writer finds the killed run's site in place, then replaces it with its own.
    DirectoryOutput out;
    Create(out, target);
    EXPECT_EQ(testdb::ReadBytes(target + "/killed.html"), "the killed run's site");
    platform::DiscardDirectoryOutput(out);
    EXPECT_EQ(testdb::EntriesOf(parent.path), std::vector<std::string>{"site"});
    EXPECT_EQ(WriteNewSite().problem, DirectoryProblem::kNone);
    ExpectNewSite();
  }
}

// The previous site is checked when the output is made; when something changes in it before the
// commit (a folder of it made read-only, here), the new site still takes its place and the
// commit says exactly what stayed, where, and why. Run as a user the permission binds (nobody
// under root), in a child process.
TEST_F(DirectoryOutputTest, APreviousSiteThatCannotBeRemovedAfterAllIsSaidWithWhatStayed) {
  if (!testuser::ProgramUserIsBoundByPermissions())
    GTEST_SKIP() << testuser::WhyNotBoundByPermissions();
  WritePrevious();
  std::filesystem::create_directories(target + "/p/0a");
  testdb::WriteBytes(target + "/p/" + kMarker, "");
  testdb::WriteBytes(target + "/p/0a/" + kMarker, "");
  testdb::WriteBytes(target + "/p/0a/x.html", "x");
  testuser::GiveToProgramUser(parent.path);
  const std::string held = target + "/p/0a";
  const int status = testuser::InChildAsProgramUser([&] {
    DirectoryOutput out;
    DirectoryError error, left;
    if (!CreateDirectoryOutput(out, target, kMarker, &error)) return 10;
    if (::chmod(held.c_str(), 0555) != 0) return 11;
    if (!WriteDirectoryFile(out, kMarker, "", &error)) return 12;
    if (!CommitDirectoryOutput(out, &error, &left)) return 13;
    if (left.problem != DirectoryProblem::kCannotRemove || left.code != EACCES) return 14;
    const std::string stays = left.folder;
    if (stays.rfind(parent.File(".site."), 0) != 0) return 15;
    if (left.path.rfind(stays + "/p/0a/", 0) != 0) return 16;  // x.html or the marker
    return 0;
  });
  EXPECT_EQ(status, 0) << "see the step numbers in the test";
  EXPECT_EQ(testdb::EntriesOf(target), std::vector<std::string>{kMarker});
  for (const std::string& name : parent.Entries())
    ::chmod(parent.File(name + "/p/0a").c_str(), 0755);  // so that the test's folder can go
}

}  // namespace
