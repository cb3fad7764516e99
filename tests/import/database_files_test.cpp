// Writing the four files and the tree file: all of them put in place together, and after any
// failure the previous five as they were, no temporary file left, and a message that names the
// file.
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

const std::vector<std::string> kNames = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT",
                                         "GEDCOM.sqlite"};

// The tree file's writer, by name as SQLite writes: what it writes says what it was given.
tree::StoreResult WriteByName(const std::string& path, const tree::FamilyTree& tree) {
  testdb::WriteBytes(path, "tree of " + std::to_string(tree.persons.size()) + " persons");
  return {};
}
tree::StoreResult FailHalfWay(const std::string& path, const tree::FamilyTree&) {
  testdb::WriteBytes(path, "half a tree");
  return {tree::StoreStatus::kCannotWrite, "disque plein"};
}

DatabaseImages NewImages() {
  DatabaseImages images;
  images.inx = "new index";
  images.dat = std::string(200000, 'P');  // several writes
  images.ifx = "new family index";
  images.dft = std::string(1000, 'F');
  return images;
}

tree::FamilyTree NewTree() {
  tree::FamilyTree tree;
  tree.persons.resize(3);
  return tree;
}

// Writes NewImages() and NewTree() into dir.
bool WriteNew(const std::string& dir, std::string* message, TreeFileWriter writer = WriteByName) {
  return WriteDatabaseFiles(dir, NewImages(), NewTree(), writer, message);
}

struct DatabaseFilesTest : ::testing::Test {
  testdb::TempDir dir;
  void TearDown() override { platform::ResetFileCalls(); }
  void WritePrevious() {
    for (const auto& name : kNames) testdb::WriteBytes(dir.File(name), "old " + name);
  }
  void ExpectPreviousKept() {
    for (const auto& name : kNames) EXPECT_EQ(testdb::ReadBytes(dir.File(name)), "old " + name);
    EXPECT_EQ(dir.Entries(), kSortedNames()) << "a temporary file was left";
  }
  static std::vector<std::string> kSortedNames() {
    return {"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX", "GEDCOM.sqlite"};
  }
};

TEST_F(DatabaseFilesTest, AllFiveAreWrittenAndNothingElseIsLeft) {
  WritePrevious();
  std::string message;
  ASSERT_TRUE(WriteNew(dir.path, &message)) << message;
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.INX")), "new index");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.DAT")), NewImages().dat);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.IFX")), "new family index");
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.DFT")), NewImages().dft);
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.sqlite")), "tree of 3 persons");
  EXPECT_EQ(dir.Entries(), kSortedNames());
  struct stat st {};
  ASSERT_EQ(stat(dir.File("GEDCOM.DAT").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & 0044, 0u) << "the database is readable by others, as files usually are";
}

TEST_F(DatabaseFilesTest, AnExistingFileOfAnotherLetterCaseIsTheOneReplaced) {
  testdb::WriteBytes(dir.File("gedcom.dat"), "old");
  testdb::WriteBytes(dir.File("gedcom.SQLite"), "old");
  std::string message;
  ASSERT_TRUE(WriteNew(dir.path, &message)) << message;
  EXPECT_EQ(testdb::ReadBytes(dir.File("gedcom.dat")), NewImages().dat);
  EXPECT_EQ(testdb::ReadBytes(dir.File("gedcom.SQLite")), "tree of 3 persons");
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX",
                                                     "gedcom.SQLite", "gedcom.dat"}));
}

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
// Fails the sync of the tree file alone (its temporary's name holds ".GEDCOM.sqlite.").
int FailingFsyncOfTheTreeFile(int fd) {
  char path[4096] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  if (::readlink(link.c_str(), path, sizeof path - 1) > 0 &&
      std::string(path).find(".GEDCOM.sqlite.") != std::string::npos) {
    errno = EIO;
    return -1;
  }
  return ::fsync(fd);
}
int FailingClose(int fd) {
  ::close(fd);
  errno = EIO;
  return -1;
}
int g_renames_left = 0;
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
    TreeFileWriter writer = WriteByName;
  };
  const std::vector<Case> cases = {
      {"disk full in the person records",
       [] {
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
         g_renames_left = 4;  // the two records, GEDCOM.INX, GEDCOM.DAT
         platform::TheFileCalls().rename = RenameThenFail;
       },
       "GEDCOM.IFX : remplacement impossible (erreur d'entrée-sortie)"},
      {"the tree file cannot be written", [] {},
       "GEDCOM.sqlite : écriture impossible (disque plein)", FailHalfWay},
      {"the tree file cannot be synced",
       [] { platform::TheFileCalls().fsync = FailingFsyncOfTheTreeFile; },
       "GEDCOM.sqlite : écriture sur le disque impossible (erreur d'entrée-sortie)"},
      {"the tree file cannot be put in place",
       [] {
         g_renames_left = 6;  // the two records and the four files
         platform::TheFileCalls().rename = RenameThenFail;
       },
       "GEDCOM.sqlite : remplacement impossible (erreur d'entrée-sortie)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WritePrevious();
    c.inject();
    std::string message;
    EXPECT_FALSE(WriteNew(dir.path, &message, c.writer));
    platform::ResetFileCalls();
    EXPECT_EQ(message, dir.path + "/" + c.message);
    ExpectPreviousKept();
  }
}

TEST_F(DatabaseFilesTest, WithoutAPreviousDatabaseAFailureLeavesNone) {
  g_renames_left = 5;
  platform::TheFileCalls().rename = RenameThenFail;
  std::string message;
  EXPECT_FALSE(WriteNew(dir.path, &message));
  EXPECT_TRUE(dir.Entries().empty());
  platform::ResetFileCalls();
  EXPECT_FALSE(WriteNew(dir.path, &message, FailHalfWay));
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(DatabaseFilesTest, ADirectoryThatCannotTakeTheFiles) {
  WritePrevious();
  std::string message;
  EXPECT_FALSE(WriteNew(dir.File("missing"), &message));
  EXPECT_EQ(message,
            dir.File("missing") + " : création impossible (fichier ou répertoire introuvable)");
  EXPECT_FALSE(WriteNew(dir.File("GEDCOM.INX"), &message));
  EXPECT_EQ(message,
            dir.File("GEDCOM.INX") + " : création impossible (ce n'est pas un répertoire)");
  ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(dir.File("sub/GEDCOM.DAT").c_str(), 0755), 0);
  EXPECT_FALSE(WriteNew(dir.File("sub"), &message));
  EXPECT_EQ(message, dir.File("sub/GEDCOM.DAT") + " : création impossible (c'est un répertoire)");
  // Nothing was created beside the directory in the way.
  std::vector<std::string> in_sub;
  for (const auto& e : std::filesystem::directory_iterator(dir.File("sub")))
    in_sub.push_back(e.path().filename().string());
  EXPECT_EQ(in_sub, std::vector<std::string>{"GEDCOM.DAT"});
  std::filesystem::remove_all(dir.File("sub"));
  if (geteuid() != 0) {  // the superuser writes anywhere
    ASSERT_EQ(chmod(dir.path.c_str(), 0555), 0);
    EXPECT_FALSE(WriteNew(dir.path, &message));
    EXPECT_EQ(message, dir.File("GEDCOM.INX") + " : création impossible (accès refusé)");
    chmod(dir.path.c_str(), 0755);
  }
  ExpectPreviousKept();
}

}  // namespace
