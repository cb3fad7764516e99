// Drives, the current directory and directory changes of the DOS view, on real directories.
#include "platform/dos/dos_drive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "tests/support/host_tree.h"

namespace {

using namespace platform;

// Yields an empty string when getcwd fails, so a comparison with an expected path then fails
// cleanly and no uninitialised buffer is read.
std::string HostCwd() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) != nullptr ? buf : "";
}

// Folds both outcomes into one string, so a single comparison covers text or failure: with an
// unready drive selected the result is "error 21".
std::string CurrentString() {
  std::string text;
  const DosStatus status = CurrentDirectoryString(text);
  return status.ok ? text : "error " + std::to_string(status.error);
}

TEST(DosDrives, OnlyCIsAHardDriveAndAIsNeverReady) {
  HostTree tree;
  EXPECT_EQ(CurrentDrive(), kDriveC);
  for (uint8_t invalid : {1, 3, 25, 200}) {
    const DosStatus status = SelectCurrentDrive(invalid);
    EXPECT_FALSE(status.ok) << "drive " << int(invalid);
    EXPECT_EQ(status.error, kDosInvalidDrive);
    EXPECT_EQ(CurrentDrive(), kDriveC);
  }

  DiskFreeSpace space;
  // Here 0 means the current drive, 1 is A: and 3 is C:. SelectCurrentDrive counts differently: it
  // rejected 1 above as an invalid drive, while 1 here is a known drive that is not ready.
  EXPECT_TRUE(GetDiskFreeSpace(0, space).ok);
  EXPECT_TRUE(GetDiskFreeSpace(3, space).ok);
  EXPECT_EQ(GetDiskFreeSpace(1, space).error, kDosDriveNotReady);
  EXPECT_EQ(GetDiskFreeSpace(2, space).error, kDosInvalidDrive);
  EXPECT_EQ(GetDiskFreeSpace(4, space).error, kDosInvalidDrive);
  std::string path;
  EXPECT_EQ(GetCurrentDirectory(1, path).error, kDosDriveNotReady);

  // Selecting A: works; it is every access that then fails, as with an empty floppy drive.
  tree.MakeDir("sub");
  tree.Enter("");
  ASSERT_TRUE(SelectCurrentDrive(kDriveA).ok);
  EXPECT_EQ(CurrentDrive(), kDriveA);
  EXPECT_EQ(CurrentString(), "error 21");
  // Drive 0 succeeded earlier while C: was selected. It must follow the selection, so the same
  // call now meets A: and fails.
  EXPECT_EQ(GetDiskFreeSpace(0, space).error, kDosDriveNotReady);
  EXPECT_EQ(ChangeDirectory("SUB").error, kDosDriveNotReady);
  EXPECT_EQ(FindFirst("*.*", 0).error, kDosDriveNotReady);
  // C: keeps its own current directory meanwhile.
  EXPECT_TRUE(ChangeDirectory("C:SUB").ok);
  // The "C:" prefix overrides the selected drive, so the process's working directory moves even
  // though A: is still current.
  EXPECT_EQ(HostCwd(), tree.Path("sub"));
  ASSERT_TRUE(SelectCurrentDrive(kDriveC).ok);
  // Selecting C: again must show the directory set while A: was current, not the one C: had when
  // it was left.
  EXPECT_EQ(CurrentString(), tree.ViewPath() + "\\SUB");
}

TEST(DosDrives, FreeSpaceIsTheHostsInSixteenBitCounts) {
  HostTree tree;
  tree.Enter("");
  DiskFreeSpace space;
  ASSERT_TRUE(GetDiskFreeSpace(0, space).ok);
  struct statvfs vfs {};
  ASSERT_EQ(statvfs(".", &vfs), 0);
  // f_bavail counts blocks of f_frsize bytes. Multiplying as doubles keeps the product from
  // wrapping in an integer type on a large disk.
  const double host_free = double(vfs.f_bavail) * double(vfs.f_frsize);

  EXPECT_EQ(space.bytes_per_sector, 512);
  const uint16_t spc = space.sectors_per_cluster;
  // Powers of two up to 64 are accepted, which bounds a cluster at 64 * 512 = 32768 bytes.
  EXPECT_TRUE(spc == 1 || spc == 2 || spc == 4 || spc == 8 || spc == 16 || spc == 32 || spc == 64)
      << spc;
  EXPECT_LE(space.available_clusters, space.total_clusters);
  const double cluster = 512.0 * spc;
  const double reported = cluster * space.available_clusters;
  // Cluster counts are 16 bits wide, so a big host disk is reported at a ceiling: with 64 sectors
  // per cluster that is 32768 * 65535 = 2147450880 bytes. The tolerance below includes one cluster
  // because a whole count cannot express the remainder.
  const double expressible = cluster * 65535;
  // Other programs write meanwhile: allow a few megabytes of drift.
  EXPECT_NEAR(reported, std::min(host_free, expressible), cluster + 8e6);
}

TEST(DosCurrentDirectory, ReadsAsCAndTheViewNamesOfThePath) {
  HostTree tree;
  tree.MakeDir("a long directory");
  tree.MakeDir("a long directory/Inner");
  tree.Enter("");
  EXPECT_EQ(CurrentString(), tree.ViewPath());
  std::string path;
  ASSERT_TRUE(GetCurrentDirectory(3, path).ok);
  // GetCurrentDirectory leaves out the drive and the leading backslash, so they are put back
  // before comparing.
  EXPECT_EQ("C:\\" + path, tree.ViewPath());

  tree.Enter("a long directory/Inner");
  // Each component is translated by itself: "a long directory" loses its spaces and is cut to six
  // characters plus "~1", while "Inner" already fits and is just put in upper case.
  EXPECT_EQ(CurrentString(), tree.ViewPath() + "\\ALONGD~1\\INNER");

  ASSERT_EQ(chdir("/"), 0);
  EXPECT_EQ(CurrentString(), "C:\\");
  // At the root the bare path is empty, whereas the string form above still ends in its backslash.
  ASSERT_TRUE(GetCurrentDirectory(0, path).ok);
  EXPECT_EQ(path, "");
}

struct ChangeCase {
  const char* start;  // in the tree
  const char* path;   // "<tree>" stands for the tree's view path
  DosError error;
  // An empty string is not the same as nullptr: it names the top of the tree, as in the row that
  // climbs from work/src with "..\\..".
  const char* reached;  // in the tree; nullptr: where it started
};

// The rows depend on the directories and files that the test below creates, so a row with a new
// name needs its entry made there. Each row enters its own start first, so their order does not
// matter.
const ChangeCase kChanges[] = {
    {"", "WORK", kDosOk, "work"},
    {"", "work\\src", kDosOk, "work/src"},
    {"", "WORK/SRC", kDosOk, "work/src"},  // DOS takes "/" between components too
    {"", ".\\WORK\\.", kDosOk, "work"},
    {"work/src", "..\\DATA", kDosOk, "work/data"},
    {"work/src", "..\\..", kDosOk, ""},
    {"", "WORK\\SRC\\..\\DATA\\", kDosOk, "work/data"},
    {"", "ALONGD~1", kDosOk, "a long directory"},
    {"", "alongd~1", kDosOk, "a long directory"},
    {"", "PROJECTSXYZ", kDosOk, "projects"},  // a longer base is cut to 8, as DOS does
    {"", "C:WORK", kDosOk, "work"},
    {"work/src", "<tree>\\WORK\\DATA", kDosOk, "work/data"},
    {"work/src", "<tree-no-drive>\\WORK", kDosOk, "work"},
    {"work", "MISSING", kDosPathNotFound, nullptr},
    {"", "WORK\\MISSING", kDosPathNotFound, nullptr},  // nothing is half done
    {"", "PLAIN.TXT", kDosPathNotFound, nullptr},
    {"", "", kDosPathNotFound, nullptr},
    {"", "C:", kDosPathNotFound, nullptr},
    {"", "WORK\\\\SRC", kDosPathNotFound, nullptr},
    {"", "W*", kDosPathNotFound, nullptr},
    {"", "WORK.X.Y", kDosPathNotFound, nullptr},
    {"", "D:\\", kDosInvalidDrive, nullptr},
    {"", "A:\\", kDosDriveNotReady, nullptr},
};

TEST(DosChangeDirectory, FollowsDosRulesAndMovesTheWorkingDirectory) {
  HostTree tree;
  for (const char* dir : {"work", "work/src", "work/data", "a long directory", "projects"})
    tree.MakeDir(dir);
  // Gives the PLAIN.TXT row a name that exists but is no directory, so its error does not come
  // from a missing entry.
  tree.MakeFile("plain.txt");
  tree.MakeFile("work/data/marker", 3);
  const std::string tree_view = tree.ViewPath();
  for (const ChangeCase& c : kChanges) {
    std::string path = c.path;
    // rfind with position 0 is a prefix test, and 6 is the length of "<tree>". The longer marker
    // does not match here, as its sixth character is "-" and not ">".
    if (path.rfind("<tree>", 0) == 0) path = tree_view + path.substr(6);
    // The marker is 15 characters long. Dropping two characters from the view path removes "C:",
    // which leaves a path from the root of the current drive.
    if (path.rfind("<tree-no-drive>", 0) == 0) path = tree_view.substr(2) + path.substr(15);
    tree.Enter(c.start);
    const DosStatus status = ChangeDirectory(path);
    EXPECT_EQ(status.ok, c.error == kDosOk) << path;
    EXPECT_EQ(status.error, c.error) << path;
    // For a failing row this proves that the working directory is still the start, even when the
    // first component, as in WORK\MISSING, could have been entered.
    EXPECT_EQ(HostCwd(), tree.Path(c.reached != nullptr ? c.reached : c.start)) << path;
  }
  // Files opened by relative names are found where the view went.
  tree.Enter("");
  ASSERT_TRUE(ChangeDirectory("WORK\\DATA").ok);
  struct stat st {};
  EXPECT_EQ(stat("marker", &st), 0);
}

TEST(DosChangeDirectory, RootAndAboveIt) {
  HostTree tree;
  tree.Enter("");
  ASSERT_TRUE(ChangeDirectory("\\").ok);
  EXPECT_EQ(HostCwd(), "/");
  // The host's own chdir("..") succeeds at "/" and stays there; the DOS view has to report an
  // error instead.
  const DosStatus up = ChangeDirectory("..");
  EXPECT_EQ(up.error, kDosPathNotFound);
  EXPECT_EQ(HostCwd(), "/");
  // substr(3) strips "C:\", so this path is relative and resolves just because the working
  // directory is "/" at this point.
  ASSERT_TRUE(ChangeDirectory(tree.ViewPath().substr(3)).ok);  // TMP\DVxxxxxx from the root
  EXPECT_EQ(HostCwd(), tree.root());
}

TEST(DosChangeDirectory, SymbolicLinksReadAsTheirTarget) {
  HostTree tree;
  tree.MakeDir("real");
  tree.MakeDir("real/deeper");
  ASSERT_EQ(symlink(tree.Path("real/deeper").c_str(), tree.Path("link").c_str()), 0);
  tree.Enter("");
  ASSERT_TRUE(ChangeDirectory("LINK").ok);
  EXPECT_EQ(CurrentString(), tree.ViewPath() + "\\REAL\\DEEPER");
  // ".." is the parent that the working directory shows, within one path too.
  tree.Enter("");
  // Cancelling "LINK\.." as text would end at the top of the tree. The link has to be followed
  // first, to real/deeper, and its parent is real.
  ASSERT_TRUE(ChangeDirectory("LINK\\..").ok);
  EXPECT_EQ(HostCwd(), tree.Path("real"));
}

TEST(DosChangeDirectory, DirectoryThatCanBeEnteredButNotRead) {
  HostTree tree;
  tree.MakeDir("locked");
  tree.MakeDir("locked/inner");
  // Mode 0111 allows passing through the directory but not listing it, for a process without
  // root's rights. Finding INNER therefore cannot depend on reading the names in "locked".
  ASSERT_EQ(chmod(tree.Path("locked").c_str(), 0111), 0);
  tree.Enter("");
  ASSERT_TRUE(ChangeDirectory("LOCKED\\INNER").ok);
  EXPECT_EQ(HostCwd(), tree.Path("locked/inner"));
  EXPECT_EQ(CurrentString(), tree.ViewPath() + "\\LOCKED\\INNER");
}

}  // namespace
