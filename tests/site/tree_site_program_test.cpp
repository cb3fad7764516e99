// gedcom-site as a user runs it over a real tree file (written by the tree store): the lines it
// prints, and each refusal with its message on standard error and exit status 1, the previous
// site and its report kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"
#include "tree/tree_store.h"

namespace {

// Runs the built program through a shell in a temporary directory that holds a tree file and its
// GEDCOM.txt, then checks the output, the exit status and the files left behind. SetUp writes both
// inputs from the same tree, so that they agree until a test alters one. Site may be called
// several times in a test, each run finding what the last one left.
struct TreeSiteProgram : ::testing::Test {
  testdb::TempDir dir;
  testtree::LefebvreTree family;
  // Initialised after dir, which must stay declared above it. The canonical form is needed because
  // the printed paths are compared as text, and a temporary directory may lie behind a symbolic
  // link.
  std::string where = std::filesystem::canonical(dir.path).string();

  void SetUp() override {
    // A fatal failure here keeps the test body from running without a tree.
    ASSERT_EQ(tree::WriteTreeFile(dir.File(tree::kTreeFileName), family.b.tree).status,
              tree::StoreStatus::kOk);
    testdb::WriteBytes(dir.File("GEDCOM.txt"), testtree::GedcomTxtFor(family.b.tree));
  }
  // The program's standard output, or its standard error, and its exit status.
  testdb::ProgramRun Site(const std::string& streams) {
    // The date is fixed so that the count of persons who may be living does not change with the
    // calendar.
    return testdb::RunShell(dir.path, "GEDCOM_SITE_TODAY=2025-06-15 exec '" GEDCOM_SITE_BINARY "'",
                            streams);
  }
};

TEST_F(TreeSiteProgram, SaysWhereTheSiteAndThePrivacyReportAre) {
  const testdb::ProgramRun run = Site("2>/dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Site créé : " + where +
                            "/site/index.html (20 personnes, 8 familles, 5 montrées par leur nom "
                            "seul)\nConfidentialité : " +
                            where +
                            "/site-confidentialite.txt (à relire avant de publier le site)\n");
  const std::string victor = testtree::FilesUnder(dir.File("site")).at("index.html");
  EXPECT_NE(victor.find("Personne de référence"), std::string::npos);
}

TEST_F(TreeSiteProgram, ATreeFileItCannotUseIsRefusedAndThePreviousSiteKept) {
  ASSERT_EQ(Site("2>&1").status, 0);
  const auto previous = testtree::FilesUnder(dir.File("site"));
  const std::string report = testdb::ReadBytes(dir.File("site-confidentialite.txt"));
  // Kept because the cases overwrite the file; they start from these bytes.
  const std::string good = testdb::ReadBytes(dir.File(tree::kTreeFileName));
  const struct {
    const char* what;
    std::function<void(TreeSiteProgram&)> damage;
    std::string message;
  } cases[] = {
      {"not SQLite",
       [](TreeSiteProgram& t) { testdb::WriteBytes(t.dir.File("GEDCOM.sqlite"), "0 HEAD\n"); },
       "Arbre inutilisable : GEDCOM.sqlite n'est pas un fichier d'arbre de gedcom-import"},
      {"truncated",
       [&](TreeSiteProgram& t) {
         // The first half still begins with the SQLite header, so this counts as damaged and not
         // as a foreign file.
         testdb::WriteBytes(t.dir.File("GEDCOM.sqlite"), good.substr(0, good.size() / 2));
       },
       "Arbre inutilisable : GEDCOM.sqlite est abîmé (tronqué ou endommagé)"},
      {"another schema version",
       [&](TreeSiteProgram& t) {
         std::string bytes = good;
         // Sets the lowest byte only. The case holds as long as 9 is not the store's own version.
         bytes[63] = 9;  // PRAGMA user_version, big-endian at bytes 60-63 of the header
         testdb::WriteBytes(t.dir.File("GEDCOM.sqlite"), bytes);
       },
       "Arbre inutilisable : GEDCOM.sqlite vient d'une autre version de gedcom-import"},
      {"another import's GEDCOM.txt",
       [&](TreeSiteProgram& t) {
         // Puts the tree back after the previous case, so that only GEDCOM.txt is wrong.
         testdb::WriteBytes(t.dir.File("GEDCOM.sqlite"), good);
         tree::FamilyTree other = t.family.b.tree;
         std::swap(other.persons[1].record_surname, other.persons[2].record_surname);
         std::swap(other.persons[1].record_given, other.persons[2].record_given);
         testdb::WriteBytes(t.dir.File("GEDCOM.txt"), testtree::GedcomTxtFor(other));
       },
       "GEDCOM.txt et GEDCOM.sqlite ne viennent pas de la même importation : la ligne 2 de "
       "GEDCOM.txt donne la personne 2 sous le nom « GARNIER Anne », l'arbre sous le nom « "
       "LEFEBVRE Pierre »"},
  };
  // The cases share one directory and the last leaves GEDCOM.txt altered, so a case added after it
  // must restore that file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.damage(*this);
    // The order matters: standard error goes to the captured stream before standard output is
    // discarded. Reversed, both would be lost.
    const testdb::ProgramRun run = Site("2>&1 >/dev/null");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output.substr(0, c.message.size()), c.message) << run.output;
    EXPECT_NE(run.output.find("le site précédent est conservé."), std::string::npos);
    EXPECT_EQ(testtree::FilesUnder(dir.File("site")), previous);
    EXPECT_EQ(testdb::ReadBytes(dir.File("site-confidentialite.txt")), report);
  }
}

}  // namespace
