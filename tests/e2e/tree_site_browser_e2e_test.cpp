// The site made from the tree in a real browser (headless chromium): the tree file written by
// the store, the site made by gedcom-site as a user runs it, then opened from the disk: a walk from
// the home page to the root person, up to a grandparent and back down to a cousin by following the
// links the browser finds, the French dates and a name in another script as the page shows them,
// and a person shown by name only as a visitor sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/run_binary.h"
#include "tests/support/site_browsing.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"
#include "tree/tree_store.h"

namespace {

using testbrowser::FollowNameLink;

class TreeSiteInBrowser : public testbrowser::SiteSuite {
 protected:
  static void SetUpTestSuite() {
    if (!StartSuite()) return;
    testtree::LefebvreTree family;
    tree::WriteTreeFile(dir_->File(tree::kTreeFileName), family.b.tree);
    testdb::WriteBytes(dir_->File("GEDCOM.txt"), testtree::GedcomTxtFor(family.b.tree));
    made_ =
        testdb::RunShell(dir_->path, "GEDCOM_SITE_TODAY=2025-06-15 exec '" GEDCOM_SITE_BINARY "'");
    site_ = std::filesystem::canonical(dir_->path).string() + "/site";
  }

  // Opens a page of the site (a path from its top) and returns its DOM as the browser built it.
  static std::string Open(const std::string& path) {
    return testbrowser::OpenSitePage(site_, path);
  }
};

// Home -> Victor (the root) -> his father Pierre -> Pierre's father Jean-Baptiste -> his
// daughter Louise -> her son Léon Петров, Victor's cousin: by links alone.
TEST_F(TreeSiteInBrowser, AWalkFromTheRootToAGrandparentAndDownToACousin) {
  std::string path = "index.html";
  std::string dom = Open(path);
  EXPECT_NE(dom.find("<html lang=\"fr\">"), std::string::npos);
  EXPECT_NE(dom.find("Personne de référence"), std::string::npos);
  const struct {
    const char* link;
    const char* shows;
  } steps[] = {
      {"Victor LEFEBVRE", "3 mars 1840, Rouen, Seine-Maritime, Normandie, France"},
      {"Pierre LEFEBVRE", "1er janvier 1810, Rouen"},
      {"Jean-Baptiste LEFEBVRE", "14 juillet 1768, Rouen"},
      {"Louise LEFEBVRE", "5 brumaire an II (26 octobre 1793)"},
      {"Léon Петров", "<h1><bdi>Léon Петров</bdi> <span class=\"annees\">(né en 1820)</span></h1>"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.link);
    const std::string next = FollowNameLink(path, dom, step.link);
    ASSERT_NE(next, "") << "no link to " << step.link << " on " << path;
    path = next;
    dom = Open(path);
    EXPECT_NE(dom.find(step.shows), std::string::npos) << dom;
  }
  // Léon's mother's husband, in Cyrillic, as the page shows him.
  EXPECT_NE(dom.find("Père : <a href="), std::string::npos);
  EXPECT_NE(FollowNameLink(path, dom, "Иван Петров"), "");
  EXPECT_NE(Open(FollowNameLink(path, dom, "Иван Петров")).find("<h1><bdi>Иван Петров</bdi>"),
            std::string::npos);
}

TEST_F(TreeSiteInBrowser, APersonWhoMayBeLivingIsANameAndLinksToTheFamily) {
  // From the surname index: LEFEBVRE's bearers, then Marc.
  const std::string letter = Open("noms/lettre-l.html");
  const std::string surname = FollowNameLink("noms/lettre-l.html", letter, "LEFEBVRE");
  ASSERT_NE(surname, "") << letter;
  const std::string bearers = Open(surname);
  const std::string marc = FollowNameLink(surname, bearers, "Marc LEFEBVRE");
  ASSERT_NE(marc, "");
  const std::string dom = Open(marc);
  EXPECT_NE(dom.find("Personne peut-être vivante : seul son nom est publié."), std::string::npos);
  for (const char* secret : {"1960", "Lyon", "ingénieur", "Lilas"})
    EXPECT_EQ(dom.find(secret), std::string::npos) << secret;
  EXPECT_NE(FollowNameLink(marc, dom, "Camille LEFEBVRE"), "");
  EXPECT_NE(FollowNameLink(marc, dom, "Henri LEFEBVRE"), "");
}

}  // namespace
