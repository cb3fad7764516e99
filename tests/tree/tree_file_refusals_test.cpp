// The files that ReadTreeFile refuses, each with its status and a detail that names the cause:
// what is no SQLite database or not ours, another schema version, a damaged or truncated copy,
// rows that another program changed, a file that another connection is writing. Whatever the
// bytes, the answer is an error or a tree whose every link is in range.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/tree/rich_tree.h"
#include "tests/tree/sql_access.h"
#include "tree/tree_links.h"
#include "tree/tree_store.h"

namespace {

using namespace tree;
using testtree::SqlFile;

// The seed fixes the bytes: std::mt19937 yields the same sequence with every standard library, so
// a failure can be repeated.
std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Changes a good tree file (at `path`) into the file to refuse.
using Damage = std::function<void(const std::string& path)>;

Damage Replace(std::string bytes) {
  return [bytes](const std::string& path) { testdb::WriteBytes(path, bytes); };
}

// Runs `sql` on the file as another program would, SQLite's own checks set aside.
Damage Plant(std::string sql) {
  return [sql](const std::string& path) {
    SqlFile file(path);
    file.Run("PRAGMA ignore_check_constraints = ON; PRAGMA foreign_keys = OFF; " + sql);
  };
}

// The file's first part only.
Damage Truncate(double fraction) {
  return [fraction](const std::string& path) {
    const std::string bytes = testdb::ReadBytes(path);
    // Half a file still begins with SQLite's header, which is why the expected status is damaged
    // rather than not a tree file.
    testdb::WriteBytes(path, bytes.substr(0, static_cast<size_t>(bytes.size() * fraction)));
  };
}

// Pages 2 and 3 (of 4096 bytes) overwritten with noise, the header page kept.
void OverwritePages(const std::string& path) {
  std::string bytes = testdb::ReadBytes(path);
  // Makes sure that data remains after the two overwritten pages. On failure ASSERT leaves only
  // this function, so the file stays as it was and the caller goes on.
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Bytes 4096 to 12287. Page 1 holds application_id and user_version, so the file still passes as
  // ours and the damage is left for the integrity check to find.
  bytes.replace(4096, 2 * 4096, RandomBytes(2 * 4096, 7));
  testdb::WriteBytes(path, bytes);
}

// note.xref made NULL behind SQLite's back (its NOT NULL lifted, then put back).
void PlantNull(const std::string& path) {
  const std::string lift =
      "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
      "'xref TEXT NOT NULL', 'xref TEXT') WHERE name = 'note'";
  // Matches with the comma, which the lift left in place, and so gives back the table's first
  // definition. Otherwise the file could be refused for the table's form and not for the NULL.
  const std::string restore =
      "PRAGMA writable_schema = ON; UPDATE sqlite_schema SET sql = replace(sql, "
      "'xref TEXT,', 'xref TEXT NOT NULL,') WHERE name = 'note'";
  // Three connections in turn: each parses the schema when it first needs it, so the update sees
  // the column without NOT NULL only in a connection opened after the edit. Each temporary closes
  // the file at the end of its statement.
  SqlFile(path).Run(lift);
  SqlFile(path).Run("UPDATE note SET xref = NULL WHERE id = 1");
  SqlFile(path).Run(restore);
}

struct Refusal {
  const char* what;
  Damage damage;
  StoreStatus status;
  const char* detail;  // a part of the detail
};

TEST(TreeFileRefusals, EachWithItsStatusAndCause) {
  // Row ids are the model's indices + 1: event 1 is Jean's birth, which already belongs to a
  // person, so a family_id gives it two owners; person 4 is the last child; name 2 is Jean's
  // second name, expected at position 2.
  const Refusal cases[] = {
      {"a text file", Replace("0 HEAD\n1 CHAR UTF-8\n0 TRLR\n"), StoreStatus::kNotTreeFile,
       "pas une base SQLite"},
      {"an empty file", Replace(""), StoreStatus::kNotTreeFile, "fichier vide"},
      {"random bytes", Replace(RandomBytes(8192, 1)), StoreStatus::kNotTreeFile,
       "pas une base SQLite"},
      {"someone else's database",
       [](const std::string& path) {
         // Opening with create keeps a file that exists, so the good tree has to go first; the new
         // database then has application_id 0.
         std::filesystem::remove(path);
         SqlFile(path, true)
             .Run("CREATE TABLE person (name TEXT); INSERT INTO person VALUES ('x')");
       },
       StoreStatus::kNotTreeFile, "autre programme (application_id 0"},
      {"another schema version", Plant("PRAGMA user_version = 2"), StoreStatus::kOtherVersion,
       "version 2 du schéma ; ce programme lit la version 1"},
      {"a truncated copy", Truncate(0.5), StoreStatus::kDamaged, "endommagé"},
      {"damaged pages", OverwritePages, StoreStatus::kDamaged, "intégrité"},
      {"a missing file", [](const std::string& path) { std::filesystem::remove(path); },
       StoreStatus::kCannotOpen, "introuvable"},
      {"a folder",
       [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
       },
       StoreStatus::kCannotOpen, "dossier"},
      {"a link to no place", Plant("UPDATE event SET place_id = 99 WHERE id = 1"),
       StoreStatus::kDamaged, "table event, ligne n°1, colonne place_id : le lien 99"},
      {"an unknown calendar", Plant("UPDATE event SET calendar = 'maya' WHERE id = 2"),
       StoreStatus::kDamaged, "colonne calendar : calendrier « maya » inconnu"},
      {"a month beyond the calendar", Plant("UPDATE event SET first_month = 14 WHERE id = 3"),
       StoreStatus::kDamaged, "colonne first_month : 14 hors des valeurs permises"},
      {"a text where a number belongs", Plant("UPDATE person SET line = 'douze' WHERE id = 1"),
       StoreStatus::kDamaged, "colonne line : un texte au lieu d'un entier"},
      {"a NULL where a text belongs", PlantNull, StoreStatus::kDamaged, "NULL value in note.xref"},
      {"ids that do not follow", Plant("UPDATE person SET id = 10 WHERE id = 4"),
       StoreStatus::kDamaged, "identifiant 10 au lieu de 4"},
      {"a gap in the names' positions", Plant("UPDATE person_name SET position = 5 WHERE id = 2"),
       StoreStatus::kDamaged, "position 5 au lieu de 2"},
      {"an event of two owners", Plant("UPDATE event SET family_id = 1 WHERE id = 1"),
       StoreStatus::kDamaged, "2 propriétaires au lieu d'un seul"},
      {"an empty header", Plant("DELETE FROM header"), StoreStatus::kDamaged,
       "la table header est vide"},
      {"a missing table", Plant("DROP TABLE media_ref"), StoreStatus::kDamaged,
       "la table media_ref manque"},
      {"an altered table", Plant("ALTER TABLE person ADD COLUMN remark TEXT"),
       StoreStatus::kDamaged, "la table person n'a pas la forme de la version 1"},
      {"a view in place of a table",
       Plant("DROP TABLE media_ref; CREATE VIEW media_ref AS SELECT * FROM note_ref"),
       StoreStatus::kDamaged, "la table media_ref n'a pas la forme"},
  };
  for (const Refusal& c : cases) {
    testdb::TempDir dir;
    const std::string path = dir.File(kTreeFileName);
    ASSERT_EQ(WriteTreeFile(path, testtree::RichTree()).status, StoreStatus::kOk);
    c.damage(path);
    // Starts full, so the emptiness check below shows that a refused read clears the caller's
    // tree.
    FamilyTree tree = testtree::RichTree();
    const StoreResult result = ReadTreeFile(path, &tree);
    EXPECT_EQ(result.status, c.status) << c.what << ": " << result.detail;
    EXPECT_NE(result.detail.find(c.detail), std::string::npos) << c.what << ": " << result.detail;
    EXPECT_TRUE(tree.persons.empty() && tree.places.empty() && tree.header.title.empty())
        << c.what << ": the tree is left empty";
  }
}

TEST(TreeFileRefusals, AFileThatAnotherConnectionWritesIsLocked) {
  testdb::TempDir dir;
  const std::string path = dir.File(kTreeFileName);
  ASSERT_EQ(WriteTreeFile(path, testtree::RichTree()).status, StoreStatus::kOk);
  SqlFile writer(path);
  // The exclusive transaction stays open after Run returns and holds the lock until COMMIT, so the
  // read below meets a writer halfway through its change.
  writer.Run("BEGIN EXCLUSIVE; UPDATE person SET uid = 'changé' WHERE id = 1");
  FamilyTree tree;
  const StoreResult locked = ReadTreeFile(path, &tree);
  EXPECT_EQ(locked.status, StoreStatus::kLocked) << locked.detail;
  EXPECT_NE(locked.detail.find("verrouillé par un autre programme"), std::string::npos)
      << locked.detail;
  writer.Run("COMMIT");
  // The same file can be read once the lock is gone, and shows the committed change.
  ASSERT_EQ(ReadTreeFile(path, &tree).status, StoreStatus::kOk);
  EXPECT_EQ(tree.persons[0].uid, "changé");
}

// What the site builder relies on: every link in range, every month a month.
void ExpectATreeToTrust(const FamilyTree& t, const std::string& what) {
  EXPECT_EQ(FirstLinkOutOfRange(t), "") << what;
  // Up to 13 in a date's own calendar, since the Republican complementary days and the Hebrew leap
  // year need a thirteenth month, but 12 in the Gregorian form. Month 0, none given, passes.
  const auto months = [&](const std::vector<Event>& events) {
    for (const Event& e : events)
      EXPECT_TRUE(e.date.first.month <= 13 && e.date.second.month <= 13 &&
                  e.date.first_gregorian.month <= 12 && e.date.second_gregorian.month <= 12)
          << what;
  };
  for (const Person& p : t.persons) months(p.events);
  for (const Family& f : t.families) months(f.events);
}

// Bytes changed anywhere in the file, a few at a time: an error, or a tree that can be trusted.
TEST(TreeFileRefusals, AnyChangedBytesGiveAnErrorOrATreeInRange) {
  testdb::TempDir dir;
  const std::string good_path = dir.File("bon.sqlite");
  ASSERT_EQ(WriteTreeFile(good_path, testtree::RichTree()).status, StoreStatus::kOk);
  const std::string good = testdb::ReadBytes(good_path);
  // With the seed fixed, a round changes the same bytes of the same file on each run, so the round
  // named in a failure can be replayed.
  std::mt19937 random(42);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    std::string bytes = good;
    // Rounds 0 to 3 make one to four changes to a fresh copy, then the count starts over. A byte
    // may get the value it had or lie in unused space, so a successful read is a valid outcome.
    for (int k = 0; k < 1 + round % 4; ++k)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    const std::string path = dir.File("abîmé.sqlite");
    testdb::WriteBytes(path, bytes);
    FamilyTree tree;
    const StoreResult result = ReadTreeFile(path, &tree);
    if (result.status != StoreStatus::kOk) {
      ++refused;
      EXPECT_FALSE(result.detail.empty());
      EXPECT_TRUE(tree.persons.empty());
    } else {
      ExpectATreeToTrust(tree, "round " + std::to_string(round));
    }
  }
  // If every round were read without error, the refusal checks above would have tested nothing.
  EXPECT_GT(refused, 0);
}

}  // namespace
