// The site made from the tree, as BuildSite writes it: every page well formed and every link
// leading to a file and an anchor; page names that stay when persons are added; nothing of a
// person shown by name only in any file; the privacy report and what it says of the previous
// build; and the refusals, each with its message and the previous site kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "site/build_site.h"
#include "site/tree_site_model.h"
#include "tests/support/database_writer.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/html_check.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/site_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"

namespace {

struct TreeSiteBuild : ::testing::Test {
  testdb::TempDir dir;
  testtree::LefebvreTree family;
  SiteRequest request;

  void SetUp() override {
    request.today = CivilDate{2025, 6, 15};
    request.read_tree = testtree::ReadServedTree;
    testtree::PrepareTreeDirectory(dir.path, family.b.tree);
  }
  testdb::FatalExit Run(SiteSummary* summary = nullptr) {
    return testsite::BuildSiteIn(dir.path, request, summary);
  }
  std::map<std::string, std::string> Site() { return testtree::FilesUnder(dir.File("site")); }
};

TEST_F(TreeSiteBuild, EveryPageIsWellFormedAndEveryLinkLeadsToAFileAndAnAnchor) {
  SiteSummary summary;
  ASSERT_EQ(Run(&summary).message, "");
  EXPECT_EQ(summary.persons, 20);
  EXPECT_EQ(summary.families, 8);
  EXPECT_EQ(summary.hidden, 5);
  EXPECT_EQ(summary.report,
            std::filesystem::canonical(dir.path).string() + "/site-confidentialite.txt");
  const auto files = Site();
  long links = 0;
  const std::vector<std::string> problems = testhtml::SiteProblems(files, &links);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_GT(links, 500);
  // No folder holds more than the site's own few files: each person in its hashed folder.
  EXPECT_EQ(files.count("personnes/.gedcom-site"), 1u);
  EXPECT_EQ(testdb::EntriesOf(dir.path),
            (std::vector<std::string>{".site-confidentialite.etat", "GEDCOM.sqlite", "GEDCOM.txt",
                                      "site", "site-confidentialite.txt"}));
}

// Bad trees: a person their own ancestor, a child in two families, a family without partners,
// a child listed twice. Every page is still made and every link resolves.
TEST_F(TreeSiteBuild, ABadTreeStillGivesCompletePagesAndResolvingLinks) {
  testtree::Builder& b = family.b;
  b.Family(family.victor, -1, {family.jean_baptiste});  // Victor is his great-grandfather's father
  b.Family(-1, -1, {family.paul, family.paul});         // no partners, a child twice
  b.Family(family.leon, family.leon, {family.leon});    // his own parent and spouse
  testtree::PrepareTreeDirectory(dir.path, b.tree);
  ASSERT_EQ(Run().message, "");
  EXPECT_EQ(testhtml::SiteProblems(Site()), std::vector<std::string>{});
}

// What a person shown by name only has of their own (dates, places, events, notes) is in no file
// of the site, and no file is named after anyone.
TEST_F(TreeSiteBuild, NothingOfAPersonShownByNameOnlyIsInAnyFile) {
  ASSERT_EQ(Run().message, "");
  auto files = Site();
  // The statistics' decades run without a gap: the 1960s are there, and Marc's birth is not in
  // them. Their labels are no secret.
  std::string& statistics = files["statistiques.html"];
  EXPECT_NE(statistics.find("<th scope=\"row\">1960–1969</th><td>0</td><td>0</td>"),
            std::string::npos);
  statistics = std::regex_replace(statistics, std::regex("(Années )?1960(–1969)?"), "");
  for (const auto& [path, bytes] : files) {
    for (const char* secret :
         {"1960", "ingénieur", "Lilas", "Villeurbanne", "2015", "Lyon", "1842", "20 juin"})
      EXPECT_EQ(bytes.find(secret), std::string::npos) << secret << " in " << path;
    if (path.rfind("personnes/", 0) == 0) {
      for (const char* name : {"marc", "camille", "julie", "theo", "helene", "lefebvre"})
        EXPECT_EQ(path.find(name), std::string::npos) << path;
    }
  }
  // The report beside the site has them, for the user.
  const std::string report = testdb::ReadBytes(dir.File("site-confidentialite.txt"));
  EXPECT_NE(report.find("Naissance : 2 avril 1960"), std::string::npos);
}

TEST_F(TreeSiteBuild, ThePrivacyReportListsWhoIsShownByNameOnlyAndWhoWasShownSince) {
  ASSERT_EQ(Run().message, "");
  const std::string page = [&] {
    const TreeSite site = BuildTreeSite(family.b.tree, request.today, false);
    return site.persons[family.marc].page;
  }();
  std::string report = testdb::ReadBytes(dir.File("site-confidentialite.txt"));
  for (const std::string& line :
       {std::string("Personnes montrées par leur nom seul : 5\n"),
        "  - Marc LEFEBVRE (" + page +
            ") : Naissance : 2 avril 1960, il y a moins de 100 ans ; aucun décès connu\n",
        std::string("  - Théo LEFEBVRE ("),
        std::string(") : aucune date à son nom ; d'après sa mère Julie ROUX (Mariage : 20 juin "
                    "2015), sa naissance peut dater de moins de 100 ans ; aucun décès connu\n"),
        std::string(") : fiche marquée « confidential » (RESN)\n"),
        std::string("depuis la construction précédente : pas de construction précédente à "
                    "comparer.\n")})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;

  // Marc's death is recorded: the next build shows him in full, and the report says so.
  family.b.Died(family.marc, 2020);
  testtree::ServeTree(family.b.tree);
  ASSERT_EQ(Run().message, "");
  report = testdb::ReadBytes(dir.File("site-confidentialite.txt"));
  EXPECT_NE(report.find("Personnes montrées par leur nom seul : 4\n"), std::string::npos);
  EXPECT_NE(report.find("Personnes montrées en entier depuis la construction précédente : 1\n"
                        "  - Marc LEFEBVRE (" +
                        page + ") : décès connu (Décès : 2020)\n"),
            std::string::npos)
      << report;
  // And once only: the build after that has nobody newly shown.
  ASSERT_EQ(Run().message, "");
  EXPECT_NE(testdb::ReadBytes(dir.File("site-confidentialite.txt"))
                .find("depuis la construction précédente : 0\n"),
            std::string::npos);
}

// A newer export of the same tree, with persons added before and among the others: every page
// that was there keeps its name (from _UID where the file gives one, else the identifier).
TEST_F(TreeSiteBuild, PageNamesStayWhenPersonsAreAdded) {
  for (size_t i = 0; i < family.b.tree.persons.size(); i += 2)
    family.b.tree.persons[i].uid = "UID-" + std::to_string(i * 7919);
  testtree::ServeTree(family.b.tree);
  ASSERT_EQ(Run().message, "");
  const auto before = Site();

  // The newer export: two persons first, the identifiers of those with a _UID renumbered.
  tree::FamilyTree newer;
  testtree::Builder added;
  added.Person("Nouveau /VENU/");
  added.Person("Autre /VENU/");
  newer = added.tree;
  const int shift = static_cast<int>(newer.persons.size());
  for (tree::Person p : family.b.tree.persons) {
    if (!p.uid.empty()) p.xref = "@X" + std::to_string(p.number + 500) + "@";
    p.number += shift;
    newer.persons.push_back(p);
  }
  for (tree::Family f : family.b.tree.families) {
    for (int* partner : {&f.husband, &f.wife})
      if (*partner >= 0) *partner += shift;
    for (tree::Child& c : f.children) c.person += shift;
    newer.families.push_back(f);
  }
  newer.places = family.b.tree.places;
  newer.notes = family.b.tree.notes;
  newer.sources = family.b.tree.sources;
  newer.header = family.b.tree.header;
  testtree::PrepareTreeDirectory(dir.path, newer);
  ASSERT_EQ(Run().message, "");
  const auto after = Site();
  int pages = 0;
  for (const auto& [path, bytes] : before) {
    if (path.rfind("personnes/", 0) != 0 || path.find(".html") == std::string::npos) continue;
    ++pages;
    EXPECT_EQ(after.count(path), 1u) << path << " is gone";
  }
  EXPECT_EQ(pages, 20);
}

// A tree file that cannot be used, or a GEDCOM.txt of another import: the message names the file
// and the cause (the first line that differs), and the previous site and its report stay.
TEST_F(TreeSiteBuild, RefusalsNameTheFileAndTheCauseAndKeepThePreviousSite) {
  ASSERT_EQ(Run().message, "");
  const auto previous = Site();
  const std::string previous_report = testdb::ReadBytes(dir.File("site-confidentialite.txt"));
  using tree::StoreStatus;
  const struct {
    const char* what;
    std::function<void(TreeSiteBuild&)> prepare;
    std::string message;
  } cases[] = {
      {"not a tree file",
       [](TreeSiteBuild& t) {
         testtree::ServeTree(t.family.b.tree,
                             {StoreStatus::kNotTreeFile, "file is not a database"});
       },
       "Arbre inutilisable : GEDCOM.sqlite n'est pas un fichier d'arbre de gedcom-import (ce n'est "
       "pas une base SQLite, ou pas la sienne) (file is not a database) ; le site précédent est "
       "conservé."},
      {"another version",
       [](TreeSiteBuild& t) {
         testtree::ServeTree(t.family.b.tree, {StoreStatus::kOtherVersion, "version 7"});
       },
       "Arbre inutilisable : GEDCOM.sqlite vient d'une autre version de gedcom-import : importez "
       "de nouveau le fichier .ged (version 7) ; le site précédent est conservé."},
      {"damaged",
       [](TreeSiteBuild& t) {
         testtree::ServeTree(t.family.b.tree, {StoreStatus::kDamaged, ""});
       },
       "Arbre inutilisable : GEDCOM.sqlite est abîmé (tronqué ou endommagé) : importez de nouveau "
       "le fichier .ged ; le site précédent est conservé."},
      {"locked",
       [](TreeSiteBuild& t) {
         testtree::ServeTree(t.family.b.tree, {StoreStatus::kLocked, ""});
       },
       "Arbre inutilisable : GEDCOM.sqlite est verrouillé par un autre programme : relancez "
       "gedcom-site quand il aura fini ; le site précédent est conservé."},
      {"a name differs",
       [](TreeSiteBuild& t) {
         tree::FamilyTree other = t.family.b.tree;
         other.persons[t.family.jean_baptiste].record_given = "Jean";
         testtree::ServeTree(other);
       },
       "GEDCOM.txt et GEDCOM.sqlite ne viennent pas de la même importation : la ligne 4 de "
       "GEDCOM.txt donne la personne 4 sous le nom « LEFEBVRE Jean-Baptiste », l'arbre sous le "
       "nom « LEFEBVRE Jean ». Importez de nouveau le fichier .ged et refaites l'export ; le site "
       "précédent est conservé."},
      {"a person the tree lacks",
       [](TreeSiteBuild& t) {
         tree::FamilyTree smaller = t.family.b.tree;
         smaller.persons[19].number = 0;
         testtree::ServeTree(smaller);
       },
       "GEDCOM.txt et GEDCOM.sqlite ne viennent pas de la même importation : la ligne 20 de "
       "GEDCOM.txt donne la personne 20 (de La Fontaine Jean), que l'arbre n'a pas. Importez de "
       "nouveau le fichier .ged et refaites l'export ; le site précédent est conservé."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testtree::ServeTree(family.b.tree);
    c.prepare(*this);
    const testdb::FatalExit error = Run();
    EXPECT_EQ(error.message, c.message);
    EXPECT_EQ(Site(), previous);
    EXPECT_EQ(testdb::ReadBytes(dir.File("site-confidentialite.txt")), previous_report);
    EXPECT_EQ(testdb::EntriesOf(dir.path).size(), 5u) << "something left beside the site";
  }
}

TEST_F(TreeSiteBuild, AnEmptyTreeGivesASiteThatSaysSo) {
  testtree::PrepareTreeDirectory(dir.path, tree::FamilyTree{});
  ASSERT_EQ(Run().message, "");
  const auto files = Site();
  EXPECT_NE(files.at("index.html").find("<p>Il n'y a aucune personne.</p>"), std::string::npos);
  EXPECT_EQ(testhtml::SiteProblems(files), std::vector<std::string>{});
}

}  // namespace
