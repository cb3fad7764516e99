// Writing the four files: all of them put in place together, and after any failure the
// previous database as it was, no temporary file left, and a message that names the file.
#include "import/database_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "platform/host/output_set.h"
#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace {

// The tests set out from this order too: the index goes to disk first, GEDCOM.DAT second, so a
// call that fails from the start names GEDCOM.INX. Listings need the separate sorted list below.
const std::vector<std::string> kNames = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};

// Gives equal images on every call, so a test can write one set and call again for the expected
// bytes. The contents differ from the "old ..." texts of WritePrevious, which makes a half-done
// replacement visible.
DatabaseImages NewImages() {
  DatabaseImages images;
  images.inx = "new index";
  images.dat = std::string(200000, 'P');  // several writes
  images.ifx = "new family index";
  images.dft = std::string(1000, 'F');
  return images;
}

// TearDown puts the real file calls back even when a failed ASSERT leaves a test early; otherwise
// an injected failure would reach the next test.
struct DatabaseFilesTest : ::testing::Test {
  testdb::TempDir dir;
  void TearDown() override { platform::ResetFileCalls(); }
  // Each file holds its own name, so contents put back under the wrong name are noticed as well.
  void WritePrevious() {
    for (const auto& name : kNames) testdb::WriteBytes(dir.File(name), "old " + name);
  }
  // Checks contents and the complete listing: a leftover temporary file fails the second check
  // even when all four files are intact.
  void ExpectPreviousKept() {
    for (const auto& name : kNames) EXPECT_EQ(testdb::ReadBytes(dir.File(name)), "old " + name);
    EXPECT_EQ(dir.Entries(), kSortedNames()) << "a temporary file was left";
  }
  static std::vector<std::string> kSortedNames() {
    return {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX"};
  }
};

TEST_F(DatabaseFilesTest, AllFourAreWrittenAndNothingElseIsLeft) {
  WritePrevious();
  platform::OutputError error;
  ASSERT_TRUE(WriteDatabaseFiles(dir.path, NewImages(), &error)) << OutputErrorText(error);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.INX")), "new index");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.DAT")), NewImages().dat);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.IFX")), "new family index");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.DFT")), NewImages().dft);
  EXPECT_EQ(dir.Entries(), kSortedNames());
  struct stat st {};
  ASSERT_EQ(stat(dir.File("GEDCOM.DAT").c_str(), &st), 0);
  // 0044 joins the read bits of group and others, and one of them is enough: mode 0640 gives 0040
  // and passes, a private 0600 gives 0 and fails.
  EXPECT_NE(st.st_mode & 0044, 0u) << "the database is readable by others, as files usually are";
}

// The listing proves that no second GEDCOM.DAT appears beside gedcom.dat, while the three names
// without a file of their own are created in capitals.
TEST_F(DatabaseFilesTest, AnExistingFileOfAnotherLetterCaseIsTheOneReplaced) {
  testdb::WriteBytes(dir.File("gedcom.dat"), "old");
  platform::OutputError error;
  ASSERT_TRUE(WriteDatabaseFiles(dir.path, NewImages(), &error));
  EXPECT_EQ(testdb::ReadBytes(dir.File("gedcom.dat")), NewImages().dat);
  EXPECT_EQ(dir.Entries(),
            (std::vector<std::string>{"GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX", "gedcom.dat"}));
}

// Number of write calls still to succeed. It stands outside the function because the replacement
// is a plain function with no state of its own; a test sets it before installing
// WriteThenFillDisk.
int g_writes_left = 0;
ssize_t WriteThenFillDisk(int fd, const void* buf, size_t n) {
  if (g_writes_left-- <= 0) {
    errno = ENOSPC;
    return -1;
  }
  return ::write(fd, buf, n);
}
int FailingFsync(int) {
  errno = EIO;
  return -1;
}
// The descriptor is really closed, so the simulated failure leaks none. errno is set afterwards
// because the real close may change it.
int FailingClose(int fd) {
  ::close(fd);
  errno = EIO;
  return -1;
}
int g_renames_left = 0;
// Once the count is used up every later rename fails too, so undoing a partial replacement cannot
// depend on another rename through TheFileCalls().
int RenameThenFail(const char* from, const char* to) {
  if (g_renames_left-- <= 0) {
    errno = EIO;
    return -1;
  }
  return ::rename(from, to);
}

TEST_F(DatabaseFilesTest, AFailurePartWayKeepsThePreviousDatabase) {
  struct Case {
    const char* what;
    void (*inject)();
    const char* message;
  };
  const std::vector<Case> cases = {
      {"disk full in the person records",
       [] {
         // Call one writes the index, call two a first part of the 200000 bytes, and call three,
         // still for GEDCOM.DAT, gets ENOSPC.
         g_writes_left = 2;  // the index, then part of GEDCOM.DAT
         platform::TheFileCalls().write = WriteThenFillDisk;
       },
       "GEDCOM.DAT : écriture impossible (disque plein)"},
      {"sync", [] { platform::TheFileCalls().fsync = FailingFsync; },
       "GEDCOM.INX : écriture sur le disque impossible (erreur d'entrée-sortie)"},
      {"close", [] { platform::TheFileCalls().close = FailingClose; },
       "GEDCOM.INX : écriture impossible (erreur d'entrée-sortie)"},
      {"the third file cannot be put in place",
       [] {
         // Four renames pass and the fifth, GEDCOM.IFX, fails. By then two new files are already
         // in place and have to give way to the old ones again.
         g_renames_left = 4;  // the two records, GEDCOM.INX, GEDCOM.DAT
         platform::TheFileCalls().rename = RenameThenFail;
       },
       "GEDCOM.IFX : remplacement impossible (erreur d'entrée-sortie)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePrevious();
    c.inject();
    platform::OutputError error;
    EXPECT_FALSE(WriteDatabaseFiles(dir.path, NewImages(), &error));
    // Each case replaces one call only, so without this reset the failures would pile up from case
    // to case and the wrong one would be reported.
    platform::ResetFileCalls();
    EXPECT_EQ(OutputErrorText(error), dir.path + "/" + c.message);
    ExpectPreviousKept();
  }
}

TEST_F(DatabaseFilesTest, WithoutAPreviousDatabaseAFailureLeavesNone) {
  // One rename more than in the case above passes, then the sixth fails. New files already in
  // place have no predecessor to return to and must be removed.
  g_renames_left = 5;
  platform::TheFileCalls().rename = RenameThenFail;
  platform::OutputError error;
  EXPECT_FALSE(WriteDatabaseFiles(dir.path, NewImages(), &error));
  EXPECT_TRUE(dir.Entries().empty());
}

// One error object serves all the calls, so each failure must overwrite the path and cause left by
// the one before.
TEST_F(DatabaseFilesTest, ADirectoryThatCannotTakeTheFiles) {
  WritePrevious();
  platform::OutputError error;
  EXPECT_FALSE(WriteDatabaseFiles(dir.File("missing"), NewImages(), &error));
  EXPECT_EQ(OutputErrorText(error),
            dir.File("missing") + " : création impossible (fichier ou répertoire introuvable)");
  EXPECT_FALSE(WriteDatabaseFiles(dir.File("GEDCOM.INX"), NewImages(), &error));
  EXPECT_EQ(OutputErrorText(error),
            dir.File("GEDCOM.INX") + " : création impossible (ce n'est pas un répertoire)");
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  // The obstacle is the second of the four names: the listing below would show a GEDCOM.INX
  // created before it was noticed.
  ASSERT_EQ(mkdir(dir.File("sub/GEDCOM.DAT").c_str(), 0755), 0);
  EXPECT_FALSE(WriteDatabaseFiles(dir.File("sub"), NewImages(), &error));
  EXPECT_EQ(OutputErrorText(error),
            dir.File("sub/GEDCOM.DAT") + " : création impossible (c'est un répertoire)");
  // Nothing was created beside the directory in the way.
  std::vector<std::string> in_sub;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("sub")))
    in_sub.push_back(e.path().filename().string());
  EXPECT_EQ(in_sub, std::vector<std::string>{"GEDCOM.DAT"});
  // ExpectPreviousKept compares the whole listing, so the subdirectory has to go first.
  std::filesystem::remove_all(dir.File("sub"));
  if (geteuid() != 0) {  // the superuser writes anywhere
    ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
    EXPECT_FALSE(WriteDatabaseFiles(dir.path, NewImages(), &error));
    EXPECT_EQ(OutputErrorText(error),
              dir.File("GEDCOM.INX") + " : création impossible (accès refusé)");
    // The checks since the first chmod are EXPECTs, so this line is reached even if they fail;
    // without write permission the directory could not be emptied.
    chmod(dir.path.c_str(), 0755);
  }
  ExpectPreviousKept();
}

}  // namespace
