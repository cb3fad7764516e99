// Disk and directory routines of the tools library, on real temporary directories.
#include "tools/disk_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dos/dos_drive.h"
#include "platform/host/fatal.h"
#include "tests/support/host_tree.h"
#include "tests/support/process_state.h"

namespace {

using platform::FindRecord;
namespace fr = platform::find_record;

// A type of its own, so that another exception does not satisfy an EXPECT_THROW meant for a fatal
// error.
struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Throwing leaves the routine under test at the point of the fatal error and lets the test carry
// on.
void ThrowOnFatal(const std::string& message, const std::string&) {
  throw FatalError(message);
}
// Installs the throwing handler for one scope; the destructor removes it however the test ends, so
// later tests do not inherit it.
struct FatalToException {
  FatalToException() { platform::SetFatalHandler(ThrowOnFatal); }
  ~FatalToException() { platform::SetFatalHandler(nullptr); }
};

// ---- Entry lines from find records ----

struct RecordCase {
  const char* name;
  uint8_t attribute;  // of the entry
  uint32_t size;
  int year, month, day, hour, minute;
  int16_t requested;
  const char* line;  // "" when the entry is not listed
};

// Packs the case into the bytes of a DOS find record, low byte first. 13:05 becomes 13 << 11 | 5
// << 5 = 0x68A0, stored as A0 68; 7 March 1995 becomes 15 << 9 | 3 << 5 | 7 = 0x1E67. Seconds stay
// 0.
FindRecord MakeRecord(const RecordCase& c) {
  FindRecord r{};
  r[fr::kAttribute] = c.attribute;
  const uint16_t time = static_cast<uint16_t>(c.hour << 11 | c.minute << 5);
  const uint16_t date = static_cast<uint16_t>((c.year - 1980) << 9 | c.month << 5 | c.day);
  r[fr::kTime] = time & 0xFF;
  r[fr::kTime + 1] = time >> 8;
  r[fr::kDate] = date & 0xFF;
  r[fr::kDate + 1] = date >> 8;
  for (int i = 0; i < 4; ++i) r[fr::kSize + i] = static_cast<uint8_t>(c.size >> (8 * i));
  // The end of the name needs no copy: the record was zeroed, so a zero byte follows.
  std::copy(c.name, c.name + std::char_traits<char>::length(c.name), r.begin() + fr::kName);
  return r;
}

// Attributes are sums of the DOS bits: 2 hidden, 4 system, 8 volume label, 16 directory, 32
// archive. Sizes in K are divided by 1024 and cut, not rounded: 0xFFFFFFFF gives 4194303. The last
// row, a hidden directory asked for with 18, shows its size and no "H", while SUB, asked for with
// 16, shows "[REP]".
const RecordCase kRecords[] = {
    // Name layout: base in 1-8, extension with its "." from 9.
    {"AB.C", 32, 0, 1995, 3, 7, 13, 5, 0, "AB      .C          0  07/03/95 13:05 .A"},
    {"README", 32, 1234567, 2000, 1, 1, 0, 0, 0, "README        1234567  01/01/00 00:00 .A"},
    {"ABCDEFGH.TXT", 32, 99999999, 2107, 12, 31, 23, 59, 0,
     "ABCDEFGH.TXT 99999999  31/12/07 23:59 .A"},
    // Nine digits and more: kilobytes, so that a blank stays before the size.
    {"BIG.BIN", 32, 100000000, 1980, 1, 1, 0, 0, 0, "BIG     .BIN   97656K  01/01/80 00:00 .A"},
    {"MAX", 32, 0xFFFFFFFF, 1980, 1, 1, 0, 0, 0, "MAX          4194303K  01/01/80 00:00 .A"},
    // Directories and the volume label show a marker instead of a size.
    {"..", 16, 0, 2001, 2, 3, 4, 5, 16, "..              [REP]  03/02/01 04:05 .."},
    {"SUB", 16, 0, 2001, 2, 3, 4, 5, 16, "SUB             [REP]  03/02/01 04:05 .."},
    {".", 16, 0, 2001, 2, 3, 4, 5, 16, ""},
    {"ABCDEFGH.IJK", 8, 0, 1999, 9, 9, 9, 9, 8, "ABCDEFGH.IJK    [VOL]  09/09/99 09:09 .."},
    // "H" when hidden or system entries were asked for.
    {"HIDDEN~1", 34, 5, 2020, 6, 15, 18, 45, 2, "HIDDEN~1            5  15/06/20 18:45 HA"},
    {"BOTH", 38, 5, 2020, 6, 15, 18, 45, 6, "BOTH                5  15/06/20 18:45 HA"},
    {"SYS", 36, 5, 2020, 6, 15, 18, 45, 4, "SYS                 5  15/06/20 18:45 HA"},
    {"GIT~1", 18, 0, 2020, 6, 15, 18, 45, 18, "GIT~1               0  15/06/20 18:45 .."},
};

TEST(EntryLine, ColumnsFromTheFindRecord) {
  for (const RecordCase& c : kRecords) {
    uint32_t size = 0;
    const std::string line = EntryLine(MakeRecord(c), c.requested, &size);
    EXPECT_EQ(line, c.line) << c.name << " asked with " << c.requested;
    EXPECT_EQ(size, c.size) << c.name;
    if (!line.empty()) {
      EXPECT_EQ(line.size(), kEntryLineWidth) << c.name;
    }
  }
}

// ---- ListDirectory on real directories ----

class Listing : public test_support::ProcessStateTest {
 protected:
  HostTree tree;
  // Entries count from 1: the last one in use is table[count].
  std::vector<std::string> table;
  int16_t count = 0;
  int32_t total = 0;
};

TEST_F(Listing, FilesAppendAfterTheCountAndAddToTheTotal) {
  tree.MakeFile("ab.c", 0);
  tree.SetTime("ab.c", 1995, 3, 7, 13, 5, 0);
  tree.MakeFile("readme", 1234567);
  tree.SetTime("readme", 2000, 1, 1, 0, 0, 30);
  // Listed as 120563K (123456789 / 1024, cut), yet the total takes the exact bytes.
  tree.MakeFile("big.bin", 123456789);
  tree.SetTime("big.bin", 2010, 12, 25, 8, 30, 0);
  tree.MakeFile(".hidden", 5);
  tree.MakeDir("sub");
  tree.Enter("");
  // Two lines are already there, so new ones start at table[3]; the total likewise grows from 10.
  table = {"", "kept 1", "kept 2"};
  count = 2;
  total = 10;
  // Attribute 0 leaves out ".hidden" and "sub"; the files come in name order, although big.bin was
  // made after readme.
  ListDirectory("*.*", 0, table, count, total);
  ASSERT_EQ(count, 5);
  EXPECT_EQ(table, (std::vector<std::string>{"", "kept 1", "kept 2",
                                             "AB      .C          0  07/03/95 13:05 .A",
                                             "BIG     .BIN  120563K  25/12/10 08:30 .A",
                                             "README        1234567  01/01/00 00:00 .A"}));
  EXPECT_EQ(total, 10 + 123456789 + 1234567);

  // The hidden pass finds the hidden file only, flagged "H".
  ListDirectory(tree.ViewPath() + "\\*.*", 2, table, count, total);
  ASSERT_EQ(count, 6);
  // The columns between these two checks hold the file's time, which this test does not set.
  EXPECT_EQ(table[6].substr(0, 21), "HIDDEN~1            5");
  EXPECT_EQ(table[6].substr(38), "HA");
  EXPECT_EQ(total, 10 + 123456789 + 1234567 + 5);
  // No system entries exist: the system passes add nothing.
  ListDirectory("*.*", 4, table, count, total);
  ListDirectory("*.*", 6, table, count, total);
  EXPECT_EQ(count, 6);
}

TEST_F(Listing, DirectoriesShowTheParentButNotTheCurrentEntry) {
  tree.MakeDir("sub");
  tree.MakeDir("sub/inner");
  tree.MakeFile("sub/file.txt", 999);
  // Times are set after the entries are made, because adding an entry to a directory changes its
  // modification time.
  tree.SetTime("sub/inner", 2001, 2, 3, 4, 5, 0);
  tree.SetTime("", 1999, 12, 31, 23, 58, 0);  // ".." of sub
  tree.Enter("sub");
  ListDirectory("*.*", 16, table, count, total);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(table[1], "..              [REP]  31/12/99 23:58 ..");
  EXPECT_EQ(table[2], "INNER           [REP]  03/02/01 04:05 ..");
  EXPECT_EQ(total, 0);
  EXPECT_EQ(table.size(), 3u);  // grown as needed; element 0 unused
}

TEST_F(Listing, StopsAt512Entries) {
  // Starting at 1000 gives names of one length, so name order is number order and entry 512 is
  // f1511. One byte a file makes the total equal to the number listed.
  for (int i = 0; i < 600; ++i) tree.MakeFile("f" + std::to_string(1000 + i), 1);
  tree.Enter("");
  ListDirectory("*.*", 0, table, count, total);
  EXPECT_EQ(count, kListingLimit);
  EXPECT_EQ(total, 512);
  ASSERT_EQ(table.size(), 513u);
  EXPECT_EQ(table[512].substr(0, 12), "F1511       ");
  // With the table already full, a second call adds neither lines nor bytes.
  ListDirectory("*.*", 0, table, count, total);
  EXPECT_EQ(count, kListingLimit);
  EXPECT_EQ(total, 512);
  EXPECT_EQ(table.size(), 513u);
}

TEST_F(Listing, NothingFoundAddsNothing) {
  tree.MakeFile("a.txt", 3);
  tree.Enter("");
  table = {"", "kept"};
  count = 1;
  // In turn: no match, a directory that does not exist, and two drives with nothing to list.
  for (const char* pattern : {"*.XYZ", "NOWHERE\\*.*", "A:*.*", "Q:\\*.*"}) {
    ListDirectory(pattern, 0, table, count, total);
    EXPECT_EQ(count, 1) << pattern;
  }
  ASSERT_TRUE(platform::SelectCurrentDrive(platform::kDriveA).ok);
  ListDirectory("*.*", 0, table, count, total);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(table, (std::vector<std::string>{"", "kept"}));
  EXPECT_EQ(total, 0);
}

TEST_F(Listing, TheTotalStaysWithin32Bits) {
  // Each size alone is above INT32_MAX; the total must stop at that limit instead of wrapping.
  tree.MakeFile("big1", 0xFFFFFFFFull);
  tree.MakeFile("big2", 0xFFFFFFFFull);
  tree.Enter("");
  ListDirectory("*.*", 0, table, count, total);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(total, INT32_MAX);
}

TEST_F(Listing, NegativeCountIsFatal) {
  FatalToException fatal;
  tree.Enter("");
  count = -1;
  EXPECT_THROW(ListDirectory("*.*", 0, table, count, total), FatalError);
}

// ---- Drives ----

TEST(Drives, CountIsOneAndFreeSpaceFollowsTheDriveArgument) {
  HostTree tree;
  tree.Enter("");
  EXPECT_EQ(CountDrives(), 1);
  platform::DiskFreeSpace space;
  ASSERT_TRUE(platform::GetDiskFreeSpace(0, space).ok);
  // The leading 1.0 makes the product floating-point from the first step, so a large disk cannot
  // overflow an integer.
  const double expected =
      1.0 * space.sectors_per_cluster * space.bytes_per_sector * space.available_clusters;
  // "x" has no colon, so it does not name a drive and gives the current drive's space, as "" does.
  for (const char* drive : {"", "C:", "c:", "C:\\WORK", "x", "C"})
    EXPECT_NEAR(FreeDiskBytes(drive), expected, 8e6) << drive;  // others write meanwhile
  // With a colon, even "1:" is taken as a drive, and gives 0 like the other drives that are not
  // there.
  for (const char* drive : {"A:", "B:", "D:", "z:", "1:"})
    EXPECT_EQ(FreeDiskBytes(drive), 0) << drive;
  ASSERT_TRUE(platform::SelectCurrentDrive(platform::kDriveA).ok);
  EXPECT_EQ(FreeDiskBytes(""), 0);
  EXPECT_NEAR(FreeDiskBytes("C:"), expected, 8e6);
}

// ---- ChangeDirectoryPath ----

struct PathCase {
  const char* start;    // in the tree
  const char* path;     // "<t>": the tree's view path without its drive
  const char* result;   // "<t>" as above
  const char* reached;  // in the tree; "/" the host root
};

// A path without a colon is walked one component at a time: "NOPE\DATA" fails at NOPE, stays in
// WORK and then enters DATA. The empty parts in "SRC\\..\DATA\" change nothing, and the argument
// comes back as the place reached.
const PathCase kPaths[] = {
    {"work/src", "..\\DATA", "<t>\\WORK\\DATA", "work/data"},
    {"work", "", "<t>\\WORK", "work"},
    {"work", "NOPE\\DATA", "<t>\\WORK\\DATA", "work/data"},  // what cannot be entered is skipped
    {"work", "SRC\\\\..\\DATA\\", "<t>\\WORK\\DATA", "work/data"},
    {"", "<t>\\WORK\\SRC", "<t>\\WORK\\SRC", "work/src"},
    {"work", "\\", "\\", "/"},
    {"work", "C:\\", "C:\\", "work"},  // any ":" : nothing changes, not even the argument
    {"work", "SRC:", "SRC:", "work"},
};

TEST(ChangeDirectoryPath, WalksComponentsAndReturnsWhereItGot) {
  HostTree tree;
  for (const char* dir : {"work", "work/src", "work/data"}) tree.MakeDir(dir);
  // Drops the two characters of the drive, since a path with a colon would not be walked.
  const std::string t = tree.ViewPath().substr(2);
  const auto expand = [&](std::string s) {
    const size_t at = s.find("<t>");
    return at == std::string::npos ? s : s.replace(at, 3, t);
  };
  for (const PathCase& c : kPaths) {
    tree.Enter(c.start);
    std::string path = expand(c.path);
    ChangeDirectoryPath(path);
    EXPECT_EQ(path, expand(c.result)) << c.path;
    // Asks the host itself, to catch an argument rewritten without a real change of directory.
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(cwd, std::string(c.reached) == "/" ? "/" : tree.Path(c.reached)) << c.path;
  }
}

TEST(ChangeDirectoryPath, LeavesTheArgumentWhenTheDriveIsNotReady) {
  HostTree tree;
  tree.MakeDir("work");
  tree.Enter("");
  ASSERT_TRUE(platform::SelectCurrentDrive(platform::kDriveA).ok);
  std::string path = "WORK";
  // Nothing is walked even though "work" exists in the host directory, which must stay at the
  // tree's root.
  ChangeDirectoryPath(path);
  EXPECT_EQ(path, "WORK");
  char cwd[PATH_MAX];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  EXPECT_EQ(cwd, tree.root());
}

// ---- ShellSortStrings ----

struct SortCase {
  std::vector<std::string> table;
  int16_t first, last;
  std::vector<std::string> sorted;
};

// Bytes compare as unsigned codes: "\x82" (130) comes after "z" (122), where a signed char would
// put it first. first and last are both part of the slice.
const SortCase kSorts[] = {
    {{"", "d", "b", "a", "c"}, 1, 4, {"", "a", "b", "c", "d"}},
    {{"", "z", "c", "b", "a", "0"}, 2, 4, {"", "z", "a", "b", "c", "0"}},      // only the slice
    {{"", "\x82t\x82", "zoo", "Zoo"}, 1, 3, {"", "Zoo", "zoo", "\x82t\x82"}},  // unsigned codes
    {{"", "ab", "a", "abc", "a"}, 1, 4, {"", "a", "a", "ab", "abc"}},          // prefix first
    {{"", "README      ", "..          ", "1ST         "},
     1,
     3,
     {"", "..          ", "1ST         ", "README      "}},
    {{"", "b", "a"}, 2, 2, {"", "b", "a"}},  // one element
    {{"", "b", "a"}, 2, 1, {"", "b", "a"}},  // first above last
};

TEST(ShellSortStrings, SortsTheSliceInByteOrder) {
  for (const SortCase& c : kSorts) {
    std::vector<std::string> table = c.table;
    ShellSortStrings(table, c.first, c.last);
    EXPECT_EQ(table, c.sorted) << "slice " << c.first << " to " << c.last;
  }
}

TEST(ShellSortStrings, AgreesWithAReferenceSortOnManyLines) {
  std::mt19937 random(7);
  for (int16_t n : {2, 3, 17, 538}) {
    std::vector<std::string> table(1);
    for (int i = 0; i < n; ++i) {
      // Zero to four characters from a set of six yield many duplicates, empty strings and shared
      // prefixes; two of the six are above 127.
      std::string s(random() % 5, ' ');
      for (char& ch : s) ch = static_cast<char>("a.Z \x82\xff"[random() % 6]);
      table.push_back(s);
    }
    std::vector<std::string> expected = table;
    // std::string compares bytes as unsigned, the order wanted here; element 0 stays out of the
    // sort.
    std::sort(expected.begin() + 1, expected.end());
    ShellSortStrings(table, 1, n);
    EXPECT_EQ(table, expected) << n << " lines";
  }
}

TEST(ShellSortStrings, IndexOutsideTheTableIsFatal) {
  FatalToException fatal;
  std::vector<std::string> table = {"", "b", "a"};
  // Index 0 exists in the vector but is outside the table, which starts at 1; 3 is past its end.
  EXPECT_THROW(ShellSortStrings(table, 0, 2), FatalError);
  EXPECT_THROW(ShellSortStrings(table, 1, 3), FatalError);
  // The bounds are refused before anything is exchanged, so the table is as it was.
  EXPECT_EQ(table, (std::vector<std::string>{"", "b", "a"}));
}

}  // namespace
