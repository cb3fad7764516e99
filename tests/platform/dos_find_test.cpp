// Directory searches of the DOS view: the find record, the attribute mask, patterns, names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/dos_drive.h"
#include "platform/dos/dos_names.h"
#include "tests/support/host_tree.h"
#include "tests/support/process_state.h"

namespace {

using namespace platform;
namespace fr = platform::find_record;

// A decoded copy of one find record, needed because the next search call writes over the transfer
// area. The time and date stay in their packed DOS form.
struct Seen {
  std::string name;
  int attribute = 0;
  uint32_t size = 0;
  uint16_t time = 0, date = 0;
};

// Puts the low byte first whatever the host's own byte order: bytes 0x04, 0x03 give 0x0304.
uint16_t Word(const FindRecord& r, size_t at) {
  return static_cast<uint16_t>(r[at] | r[at + 1] << 8);
}

Seen FromRecord(const FindRecord& r) {
  Seen s;
  // The name is read up to its zero byte, so the record has to hold a terminated string.
  s.name = reinterpret_cast<const char*>(&r[fr::kName]);
  s.attribute = r[fr::kAttribute];
  // The high word is widened to 32 bits before the shift, since shifting it as an int could run
  // into the sign bit. Words 0x0304 and 0x0102 give 0x01020304.
  s.size = Word(r, fr::kSize) | uint32_t{Word(r, fr::kSize + 2)} << 16;
  s.time = Word(r, fr::kTime);
  s.date = Word(r, fr::kDate);
  return s;
}

// Every entry a search finds; *error is the error of the call that ended it.
std::vector<Seen> FindAll(const std::string& pattern, uint16_t mask, DosError* error = nullptr) {
  std::vector<Seen> seen;
  // FindFirst already delivers the first entry, so the loop stores a record before it asks for the
  // next one. The mask and pattern are not passed again; FindNext carries on from the transfer
  // area.
  DosStatus status = FindFirst(pattern, mask);
  while (status.ok) {
    seen.push_back(FromRecord(DiskTransferArea()));
    status = FindNext();
  }
  if (error != nullptr) *error = status.error;
  return seen;
}

// Keeps the order of the search, so comparisons against these lists check the order of entries as
// well as their names.
std::vector<std::string> Names(const std::vector<Seen>& seen) {
  std::vector<std::string> names;
  for (const Seen& s : seen) names.push_back(s.name);
  return names;
}

// Seconds are stored halved in the low five bits, so odd ones are lost. 13:05:10 packs as 26624 +
// 160 + 5 = 0x68A5.
uint16_t DosTime(int h, int m, int s) {
  return static_cast<uint16_t>(h << 11 | m << 5 | s / 2);
}
// The year is an offset from 1980 above bit 9. For 7 March 1995 that is 15 * 512 + 3 * 32 + 7 =
// 0x1E67.
uint16_t DosDate(int y, int m, int d) {
  return static_cast<uint16_t>((y - 1980) << 9 | m << 5 | d);
}

// GoogleTest builds a new fixture object for each test, so the tests do not share a tree. As a
// member, the tree is destroyed before the base class's destructor runs.
class DosFind : public test_support::ProcessStateTest {
 protected:
  HostTree tree;
};

TEST_F(DosFind, FillsTheRecordInThePublishedLayout) {
  // The size has four different bytes, so a swapped or misplaced byte shows up in the checks of
  // offsets 26 to 29.
  tree.MakeFile("ab.c", 0x01020304);
  tree.SetTime("ab.c", 1995, 3, 7, 13, 5, 10);
  tree.Enter("");
  ASSERT_TRUE(FindFirst("AB.C", 0).ok);
  const FindRecord& r = DiskTransferArea();
  EXPECT_EQ(r[0], 3);  // drive C:
  // The search pattern is kept without its dot, as eight base and three extension characters
  // padded with blanks.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[1]), 11), "AB      C  ");
  EXPECT_EQ(r[fr::kAttribute], kAttrArchive);
  EXPECT_EQ(Word(r, fr::kTime), DosTime(13, 5, 10));
  EXPECT_EQ(Word(r, fr::kDate), DosDate(1995, 3, 7));
  EXPECT_EQ(r[26], 0x04);
  EXPECT_EQ(r[27], 0x03);
  EXPECT_EQ(r[28], 0x02);
  EXPECT_EQ(r[29], 0x01);
  // Comparing five characters includes the terminating zero, which a plain C string comparison
  // would not show.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[fr::kName]), 5), std::string("AB.C\0", 5));
  // Asked twice because a finished search has to stay finished and not start over or return an old
  // entry.
  EXPECT_EQ(FindNext().error, kDosNoMoreFiles);
  EXPECT_EQ(FindNext().error, kDosNoMoreFiles);
}

TEST_F(DosFind, MaskReturnsOrdinaryFilesPlusEntriesWithARequestedBit) {
  tree.MakeDir("sub");
  for (const char* f : {"sub/b.txt", "sub/a.txt", "sub/.hidden", "sub/Long Name.txt"})
    tree.MakeFile(f, 7);
  tree.MakeDir("sub/dir");
  tree.MakeDir("sub/.git");
  tree.Enter("sub");
  using V = std::vector<std::string>;
  // Host byte order: ".git", ".hidden", "Long Name.txt", "a.txt", "b.txt", "dir".
  EXPECT_EQ(Names(FindAll("*.*", 0)), (V{"LONGNA~1.TXT", "A.TXT", "B.TXT"}));
  // Asking for volume labels adds nothing to the ordinary files here.
  EXPECT_EQ(Names(FindAll("*.*", kAttrVolume)), (V{"LONGNA~1.TXT", "A.TXT", "B.TXT"}));
  // Names with a leading dot count as hidden. The view name drops the dot and gains "~1", and the
  // directory .git appears too because one matching bit is enough.
  EXPECT_EQ(Names(FindAll("*.*", kAttrHidden)),
            (V{"GIT~1", "HIDDEN~1", "LONGNA~1.TXT", "A.TXT", "B.TXT"}));
  EXPECT_EQ(Names(FindAll("*.*", kAttrSystem)), (V{"LONGNA~1.TXT", "A.TXT", "B.TXT"}));
  const std::vector<Seen> dirs = FindAll("*.*", kAttrDirectory);
  // .git is returned for its directory bit although it is also hidden, while the file .hidden
  // stays out. The order is that of the host names, so GIT~1 comes before A.TXT.
  EXPECT_EQ(Names(dirs), (V{".", "..", "GIT~1", "LONGNA~1.TXT", "A.TXT", "B.TXT", "DIR"}));
  // 16 is a directory, 18 a directory that is also hidden (16 + 2), and 32 an ordinary file with
  // the archive bit.
  const int expected_attributes[] = {16, 16, 18, 32, 32, 32, 16};
  for (size_t i = 0; i < dirs.size() && i < 7; ++i) {
    EXPECT_EQ(dirs[i].attribute, expected_attributes[i]) << dirs[i].name;
    EXPECT_EQ(dirs[i].size, dirs[i].attribute & kAttrDirectory ? 0u : 7u) << dirs[i].name;
  }
  EXPECT_EQ(FindAll("*.*", kAttrHidden)[1].attribute, kAttrHidden | kAttrArchive);
}

TEST_F(DosFind, TheRootHasNoDotEntries) {
  tree.Enter("");
  for (const char* pattern : {"C:\\*.*", "\\*.*"}) {
    const std::vector<Seen> seen = FindAll(pattern, kAttrDirectory);
    // Without this stop an empty result would pass the loop below with no name checked.
    ASSERT_FALSE(seen.empty()) << pattern;
    bool tmp_found = false;
    for (const Seen& s : seen) {
      EXPECT_NE(s.name, ".") << pattern;
      EXPECT_NE(s.name, "..") << pattern;
      // Requires the attribute to be exactly the directory bit, so a TMP with further bits set
      // would fail the test.
      if (s.name == "TMP") tmp_found = s.attribute == kAttrDirectory;
    }
    EXPECT_TRUE(tmp_found) << pattern;
  }
}

TEST_F(DosFind, PatternsWithDrivesAndPaths) {
  tree.MakeDir("sub");
  tree.MakeFile("sub/a.txt");
  tree.MakeFile("sub/ab.txt");
  tree.MakeFile("sub/a.doc");
  tree.MakeFile("sub/readme");
  tree.Enter("");
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(FindAll("SUB\\*.TXT", 0)), (V{"A.TXT", "AB.TXT"}));
  // A "?" at the end of the base also matches no character, so "a?" finds both A and AB.
  EXPECT_EQ(Names(FindAll("sub/a?.*", 0)), (V{"A.DOC", "A.TXT", "AB.TXT"}));
  // A "*" without a dot leaves the extension blank, so the files with extensions are not matched.
  EXPECT_EQ(Names(FindAll("C:SUB\\*", 0)), (V{"README"}));
  EXPECT_EQ(Names(FindAll(tree.ViewPath() + "\\SUB\\A.*", 0)), (V{"A.DOC", "A.TXT"}));
  tree.Enter("sub");
  EXPECT_EQ(Names(FindAll("..\\SUB\\*.DOC", 0)), (V{"A.DOC"}));
  // The pattern ends at a zero byte, as the DOS service reads it.
  EXPECT_EQ(Names(FindAll(std::string("*.DOC\0*.TXT", 11), 0)), (V{"A.DOC"}));
}

TEST_F(DosFind, Failures) {
  tree.MakeFile("a.txt");
  tree.Enter("");
  struct {
    const char* pattern;
    DosError error;
  } const cases[] = {
      {"*.XYZ", kDosNoMoreFiles},       {"NOSUCH\\*.*", kDosPathNotFound},
      {"A.TXT\\*.*", kDosPathNotFound}, {"D:*.*", kDosInvalidDrive},
      {"A:\\*.*", kDosDriveNotReady},   {"*.*\\*.*", kDosPathNotFound},
  };
  // A directory that exists but has no match ends with "no more files", while a bad path has its
  // own error. After either, FindNext must not resume an earlier search.
  for (const auto& c : cases) {
    const DosStatus status = FindFirst(c.pattern, 0);
    EXPECT_FALSE(status.ok) << c.pattern;
    EXPECT_EQ(status.error, c.error) << c.pattern;
    EXPECT_EQ(FindNext().error, kDosNoMoreFiles) << c.pattern;
  }
}

TEST_F(DosFind, DatesAndSizesAreClampedToWhatDosHolds) {
  tree.MakeFile("old");
  tree.SetTime("old", 1970, 6, 1, 12, 0, 0);
  tree.MakeFile("future");
  tree.SetTime("future", 2150, 6, 1, 12, 0, 0);
  tree.MakeFile("y2000");
  tree.SetTime("y2000", 2000, 1, 2, 3, 4, 5);
  // 5 GiB is 5368709120 bytes, more than the 4294967295 a 32-bit size field holds, so the size is
  // expected at that maximum. The ull suffix keeps the shift itself from overflowing an int.
  tree.MakeFile("huge", 5ull << 30);  // sparse: 5 GiB
  tree.Enter("");
  const std::vector<Seen> seen = FindAll("*.*", 0);
  ASSERT_EQ(Names(seen), (std::vector<std::string>{"FUTURE", "HUGE", "OLD", "Y2000"}));
  // Seven bits of year reach 1980 + 127 = 2107. A later date becomes the last moment that can be
  // stored, whose seconds are 58 because they count in twos.
  EXPECT_EQ(seen[0].date, DosDate(2107, 12, 31));
  EXPECT_EQ(seen[0].time, DosTime(23, 59, 58));
  EXPECT_EQ(seen[1].size, 0xFFFFFFFFu);
  // A date before 1980 moves to the start of that year, and its time goes to midnight with it: the
  // file's 12:00 is not kept.
  EXPECT_EQ(seen[2].date, DosDate(1980, 1, 1));
  EXPECT_EQ(seen[2].time, DosTime(0, 0, 0));
  EXPECT_EQ(seen[3].date, DosDate(2000, 1, 2));
  // 03:04:05 comes back as 03:04:04, since 5 / 2 is stored as 2.
  EXPECT_EQ(seen[3].time, DosTime(3, 4, 4));
}

TEST_F(DosFind, TheDirectoryIsReadOnceAtFindFirst) {
  for (const char* f : {"a.txt", "b.txt", "c.txt"}) tree.MakeFile(f);
  tree.Enter("");
  ASSERT_TRUE(FindFirst("*.*", 0).ok);
  // Both changes come after FindFirst, so the deleted B.TXT must still be reported and the new
  // AA.TXT must not.
  ASSERT_EQ(unlink(tree.Path("b.txt").c_str()), 0);
  tree.MakeFile("aa.txt");
  // FindFirst has already put A.TXT in the transfer area, so it is taken before the loop or it
  // would be lost.
  std::vector<std::string> names{FromRecord(DiskTransferArea()).name};
  while (FindNext().ok) names.push_back(FromRecord(DiskTransferArea()).name);
  EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
}

TEST_F(DosFind, EachRecordKeepsItsOwnSearch) {
  tree.MakeDir("one");
  tree.MakeDir("two");
  tree.MakeFile("one/1a");
  tree.MakeFile("one/1b");
  tree.MakeFile("two/2a");
  tree.MakeFile("two/2b");
  tree.Enter("");
  FindRecord first{}, second{};
  SetDiskTransferArea(&first);
  ASSERT_TRUE(FindFirst("ONE\\*.*", 0).ok);
  SetDiskTransferArea(&second);
  ASSERT_TRUE(FindFirst("TWO\\*.*", 0).ok);
  // The latest FindFirst searched TWO. Going back to the first record must resume ONE at its
  // second file, so the position belongs to the record and not to one shared search.
  SetDiskTransferArea(&first);
  ASSERT_TRUE(FindNext().ok);
  EXPECT_EQ(FromRecord(first).name, "1B");
  SetDiskTransferArea(&second);
  ASSERT_TRUE(FindNext().ok);
  EXPECT_EQ(FromRecord(second).name, "2B");
  // Advancing the second search must leave the first record's contents alone.
  EXPECT_EQ(FromRecord(first).name, "1B");
}

TEST_F(DosFind, OnlyFilesAndDirectoriesAreShown) {
  tree.MakeFile("target.txt", 5);
  ASSERT_EQ(symlink("target.txt", tree.Path("link.txt").c_str()), 0);
  ASSERT_EQ(symlink("nowhere", tree.Path("dangling").c_str()), 0);
  ASSERT_EQ(mkfifo(tree.Path("pipe").c_str(), 0600), 0);
  tree.Enter("");
  // The wide mask makes sure that the dangling link and the pipe are missing because of their
  // kind, not because an attribute was not asked for.
  const std::vector<Seen> seen = FindAll("*.*", kAttrHidden | kAttrSystem | kAttrDirectory);
  EXPECT_EQ(Names(seen), (std::vector<std::string>{".", "..", "LINK.TXT", "TARGET.TXT"}));
  // EXPECT_EQ does not stop the test, so the size is checked before indexing.
  if (seen.size() == 4) {
    // The size is that of the target's 5 bytes. The link itself would measure 10, the length of
    // "target.txt".
    EXPECT_EQ(seen[2].size, 5u);
  }
}

// A copy holds the names and attributes of the moment it was read; the size and time of an
// entry are those of the moment its record is filled, and an entry gone by then is not found.
TEST_F(DosFind, ADirectoryCopyReadsSizesWhenARecordIsFilled) {
  tree.MakeDir("sub");
  tree.MakeFile("sub/a.txt", 1);
  tree.MakeFile("sub/b.txt", 2);
  tree.MakeFile("sub/.hidden", 3);
  tree.Enter("");
  DirectoryCopy copy;
  ASSERT_TRUE(ReadDirectoryCopy("SUB\\", copy).ok);
  std::vector<std::string> names;
  for (const DirectoryCopy::Entry& e : copy.entries) names.push_back(e.view_name);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "HIDDEN~1", "A.TXT", "B.TXT"}));
  // The copy holds hidden entries as well; choosing by mask and pattern is left to SearchReturns.
  EXPECT_EQ(copy.entries[2].attribute, kAttrHidden | kAttrArchive);
  EXPECT_FALSE(SearchReturns(copy.entries[2], FcbForm("*.*"), 0));
  EXPECT_TRUE(SearchReturns(copy.entries[2], FcbForm("*.*"), kAttrHidden));
  EXPECT_FALSE(SearchReturns(copy.entries[3], FcbForm("B*.*"), 0));

  // The copy was read when this file had 1 byte. Growing it now shows whether the record takes its
  // size from the copy or from the disk.
  tree.MakeFile("sub/a.txt", 500);
  ASSERT_EQ(unlink(tree.Path("sub/b.txt").c_str()), 0);
  FindRecord record{};
  // Index 3 is A.TXT, after the two dot entries and HIDDEN~1. The pattern is written into the
  // record in its expanded form, where "*" becomes eight question marks.
  ASSERT_TRUE(FillFindRecord(copy, 3, "*.TXT", 0, record).ok);
  const Seen a = FromRecord(record);
  EXPECT_EQ(a.name, "A.TXT");
  EXPECT_EQ(a.size, 500u);
  EXPECT_EQ(record[0], 3) << "drive C:";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&record[1]), 11), "????????TXT");
  // Index 4 is B.TXT, deleted above although the copy still lists it.
  EXPECT_EQ(FillFindRecord(copy, 4, "*.TXT", 0, record).error, kDosFileNotFound);
  // The copy has five entries, so index 5 is one past the end and must give an error, not a read
  // beyond the list.
  EXPECT_EQ(FillFindRecord(copy, 5, "*.TXT", 0, record).error, kDosFileNotFound);
  EXPECT_EQ(ReadDirectoryCopy("NOSUCH", copy).error, kDosPathNotFound);
  EXPECT_EQ(ReadDirectoryCopy("A:", copy).error, kDosDriveNotReady);
}

// A file that cannot be opened reads as empty, which then fails the comparison in the tests.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every name the view shows leads back to its file, with the drive and path or without.
TEST_F(DosFind, EveryShownNameOpensItsFile) {
  // README.TXT and readme.txt are the same in upper case, so the view has to give them different
  // names. The other entries bring spaces, non-ASCII bytes, and leading, trailing, doubled or
  // extra dots.
  const std::vector<std::string> hosts = {"Long Name.txt",
                                          "caf\xC3\xA9.txt",
                                          "\xE6\x97\xA5\xE6\x9C\xAC.txt",
                                          "README.TXT",
                                          "readme.txt",
                                          ".hidden",
                                          "x.",
                                          "a..b",
                                          "archive.tar.gz"};
  tree.MakeDir("sub");
  // Each file contains its own host name, which later tells which file a view name led to. The
  // temporary stream closes at the end of the statement, so the content is written out before it
  // is read.
  for (const std::string& h : hosts) std::ofstream(tree.Path("sub/" + h)) << h;
  tree.Enter("sub");
  const std::vector<Seen> seen = FindAll("*.*", kAttrHidden);
  // Confirms that no file was left out, since the loop below can check just the names that were
  // returned. The hidden bit is needed for .hidden.
  ASSERT_EQ(seen.size(), hosts.size());
  for (const Seen& s : seen) {
    // Going through unsigned char keeps bytes above 127 from turning negative and failing the test
    // as if they were control characters.
    for (unsigned char c : s.name) EXPECT_TRUE(c > 32 && c != 127) << "raw byte in " << s.name;
    std::string host_path;
    ASSERT_TRUE(ViewPathToHostPath(s.name, host_path).ok) << s.name;
    const std::string content = ReadAll(host_path);
    // The content is the host name, so this catches a view name that opens a different file, such
    // as readme.txt in place of README.TXT.
    EXPECT_EQ(host_path, tree.Path("sub/" + content)) << s.name;
    std::string again;
    ASSERT_TRUE(ViewPathToHostPath(tree.ViewPath() + "\\SUB\\" + s.name, again).ok) << s.name;
    EXPECT_EQ(again, host_path);
  }
  std::string host_path;
  // Typed in lower case to show that generated short names are matched without regard to case.
  ASSERT_TRUE(ViewPathToHostPath("longna~1.txt", host_path).ok);
  EXPECT_EQ(ReadAll(host_path), "Long Name.txt");
  // A missing last component is "file not found", while a missing directory before it is "path not
  // found".
  EXPECT_EQ(ViewPathToHostPath("NOTHERE.TXT", host_path).error, kDosFileNotFound);
  EXPECT_EQ(ViewPathToHostPath("NODIR\\A.TXT", host_path).error, kDosPathNotFound);
}

}  // namespace
