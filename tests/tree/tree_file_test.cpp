// The tree file written and read back: every field of the model kept as it was, the file as a
// user sees it with sqlite3, and the writes that fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tree_differences.h"
#include "tests/tree/rich_tree.h"
#include "tests/tree/sql_access.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace {

using namespace tree;
using testtree::RichTree;
using testtree::SqlFile;

void ExpectSameTree(const FamilyTree& expected, const FamilyTree& actual) {
  for (const std::string& difference : testtree::TreeDifferences(expected, actual))
    ADD_FAILURE() << difference;
}

TEST(TreeFile, ReadsBackEveryFieldAsWritten) {
  testdb::TempDir dir;
  const std::string path = dir.File(kTreeFileName);
  const FamilyTree written = RichTree();
  const StoreResult wrote = WriteTreeFile(path, written);
  ASSERT_EQ(wrote.status, StoreStatus::kOk) << wrote.detail;
  // The rollback journal stays in memory: nothing but the file itself is left.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{kTreeFileName});

  FamilyTree read;
  const StoreResult result = ReadTreeFile(path, &read);
  ASSERT_EQ(result.status, StoreStatus::kOk) << result.detail;
  ExpectSameTree(written, read);
}

TEST(TreeFile, ReadsBackAnEmptyTree) {
  testdb::TempDir dir;
  ASSERT_EQ(WriteTreeFile(dir.File("vide.sqlite"), FamilyTree()).status, StoreStatus::kOk);
  FamilyTree read = RichTree();
  ASSERT_EQ(ReadTreeFile(dir.File("vide.sqlite"), &read).status, StoreStatus::kOk);
  ExpectSameTree(FamilyTree(), read);
}

// What a user finds with sqlite3: our identity, row ids that are the model's indices + 1,
// NULL for a link that is none, enums as short texts, the day as an integer, texts untouched.
TEST(TreeFile, HoldsTheTreeAsAUserQueriesIt) {
  testdb::TempDir dir;
  const std::string path = dir.File(kTreeFileName);
  ASSERT_EQ(WriteTreeFile(path, RichTree()).status, StoreStatus::kOk);
  SqlFile file(path);
  EXPECT_EQ(file.Value("PRAGMA application_id"), std::to_string(kTreeApplicationId));
  EXPECT_EQ(file.Value("PRAGMA user_version"), std::to_string(kTreeSchemaVersion));
  EXPECT_EQ(file.Value("PRAGMA foreign_key_check"), "");  // no link to a missing row
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT xref || ' ' || number FROM person WHERE id = 1", "@I1@ 1"},
      {"SELECT number IS NULL FROM person WHERE id = 2", "1"},
      {"SELECT record_surname FROM person WHERE id = 2", "'; DROP TABLE person; --"},
      {"SELECT quote(sex) FROM person WHERE id = 4", "''"},
      {"SELECT quote(wife_id) FROM family WHERE xref = '@F2@'", "NULL"},
      {"SELECT husband_id || ',' || wife_id FROM family WHERE id = 1", "1,2"},
      {"SELECT calendar || ' ' || modifier || ' ' || typeof(sort_day) || ' ' || sort_day || ' ' ||"
       " date_understood || ' ' || place_id FROM event WHERE person_id = 1 AND position = 1",
       "julian about integer 2374245 1 1"},
      {"SELECT group_concat(modifier, ',') FROM event WHERE person_id = 3",
       "none,about,calculated,estimated,before,after,between,from,to,from_to,interpreted"},
      {"SELECT date_understood || quote(place_id) FROM event WHERE tag = 'OCCU'", "0NULL"},
      {"SELECT group_concat(part, '|') FROM place_part WHERE place_id = 2", "Αθήνα||Ελλάδα"},
      {"SELECT length(CAST(text AS BLOB)) || hex(substr(CAST(text AS BLOB), 6, 1)) FROM note "
       "WHERE id = 2",
       "1200"},
      {"SELECT group_concat(person_id || ':' || relation, ',') FROM child WHERE family_id = 1",
       "3:birth,4:adopted"},
      {"SELECT group_concat(family_id, ',') FROM parent_family WHERE person_id = 3", "1,2"},
      {"SELECT count(*) FROM citation WHERE name_id = 1 AND source_id IS NULL", "1"},
      {"SELECT group_concat(note_id, ',') FROM note_ref WHERE source_id = 1", "4,1"},
      {"SELECT count(*) FROM media_ref WHERE event_id = 1 AND media_id = 2", "1"},
      {"SELECT folder FROM header", "/home/marie/Généalogie"},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(file.Value(sql), expected) << sql;
}

// A relative name is a file name, even one that SQLite would take for a URI.
TEST(TreeFile, TakesANameThatLooksLikeAnUriAsAFileName) {
  testdb::TempDir dir;
  testdb::ScopedChdir here(dir.path);
  const std::string name = "file:arbre.sqlite?mode=memory";
  ASSERT_EQ(WriteTreeFile(name, RichTree()).status, StoreStatus::kOk);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{name});
  FamilyTree read;
  ASSERT_EQ(ReadTreeFile(name, &read).status, StoreStatus::kOk);
  EXPECT_EQ(read.persons.size(), 4u);
}

struct WriteCase {
  const char* what;
  std::function<void(FamilyTree&)> change;
  const char* detail;  // a part of the detail
};

// A model whose links or values the schema refuses is not written as a file that the reader
// would then refuse: the write fails and says where.
TEST(TreeFile, RefusesToWriteAModelThatBreaksTheSchema) {
  const WriteCase cases[] = {
      {"a place beyond the places", [](FamilyTree& t) { t.persons[0].events[0].place = 7; },
       "arbre incohérent, rien n'est écrit : personne d'indice 0 (@I1@), événement d'indice 0 : "
       "lieu d'indice 7, hors des 3 lieux"},
      {"a child who is no person", [](FamilyTree& t) { t.families[0].children[1].person = -1; },
       "famille d'indice 0 (@F1@) : enfant d'indice -1, hors des 4 personnes"},
      {"a note beyond the notes", [](FamilyTree& t) { t.sources[1].notes = {4}; },
       "source d'indice 1 (@S2@) : note d'indice 4, hors des 4 notes"},
      {"a name's citation of no source",
       [](FamilyTree& t) { t.persons[0].names[0].citations[0].source = 2; },
       "personne d'indice 0 (@I1@), nom d'indice 0 : source d'indice 2, hors des 2 sources"},
      {"a wife who is no person", [](FamilyTree& t) { t.families[1].wife = -2; },
       "famille d'indice 1 (@F2@) : femme d'indice -2"},
      {"an unknown sex", [](FamilyTree& t) { t.persons[1].sex = 'X'; },
       "écriture de la table person : valeur refusée par le schéma"},
      {"a calendar beyond the enum",
       [](FamilyTree& t) { t.persons[0].events[0].date.calendar = static_cast<Calendar>(9); },
       "écriture de la table event : valeur refusée par le schéma"},
  };
  for (const WriteCase& c : cases) {
    testdb::TempDir dir;
    FamilyTree tree = RichTree();
    c.change(tree);
    const StoreResult result = WriteTreeFile(dir.File(kTreeFileName), tree);
    EXPECT_EQ(result.status, StoreStatus::kCannotWrite) << c.what;
    EXPECT_NE(result.detail.find(c.detail), std::string::npos) << c.what << ": " << result.detail;
  }
}

TEST(TreeFile, WriteFailuresSayWhy) {
  testdb::TempDir dir;
  const std::string existing = dir.File("existant.sqlite");
  ASSERT_EQ(WriteTreeFile(existing, FamilyTree()).status, StoreStatus::kOk);
  struct Case {
    std::string path;
    StoreStatus status;
    const char* detail;
  };
  std::vector<Case> cases = {
      {dir.File("absent/GEDCOM.sqlite"), StoreStatus::kCannotOpen, "introuvable"},
      {dir.path, StoreStatus::kCannotOpen, "ouverture"},
      {existing, StoreStatus::kCannotWrite, "contient déjà une base"},
      {"", StoreStatus::kCannotOpen, "nom de fichier vide"},
      {std::string("arbre\0.sqlite", 13), StoreStatus::kCannotOpen, "caractère nul"},
  };
  // A device that takes no byte: what a full disk does to a write.
  if (std::filesystem::exists("/dev/full"))
    cases.push_back({"/dev/full", StoreStatus::kCannotWrite, "disque plein"});
  for (const Case& c : cases) {
    const StoreResult result = WriteTreeFile(c.path, RichTree());
    EXPECT_EQ(result.status, c.status) << c.path << ": " << result.detail;
    EXPECT_NE(result.detail.find(c.detail), std::string::npos) << c.path << ": " << result.detail;
  }
}

}  // namespace
