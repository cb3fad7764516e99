// The sample's site in a real browser (headless chromium): built by the whole chain as a user
// runs it (the export hands over to the site builder installed as its next program), then the
// index and a letter page opened from file:// URLs, a spouse link followed, and every link of
// every page checked against the files and the anchors the browser finds.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/headless_browser.h"
#include "tests/support/html_matches.h"
#include "tests/support/next_program.h"
#include "tests/support/sample_family.h"
#include "tests/support/site_browsing.h"

namespace {

using testsite::Matches;

using testbrowser::DumpDom;
using testbrowser::FileUrl;

// The element with id="anchor" up to the next person's entry, in a DOM dump.
std::string EntryInDom(const std::string& dom, const std::string& anchor) {
  const size_t start = dom.find("id=\"" + anchor + "\"");
  if (start == std::string::npos) return "";
  const size_t next = dom.find("<li id=\"p", start + 1);
  return dom.substr(start, next == std::string::npos ? std::string::npos : next - start);
}

class SiteInBrowser : public testbrowser::SiteSuite {
 protected:
  static void SetUpTestSuite() {
    if (!StartSuite()) return;
    const auto db = testdb::SampleFamily();
    testdb::WriteDatabase(dir_->path, db.persons, db.families);
    testdb::InstallSiteBuilder(dir_->path);
    made_ = testdb::RunShell(dir_->path, "exec '" GEDCOM_TXT_BINARY "' >chain.out", "2>&1");
    site_ = std::filesystem::canonical(dir_->path).string() + "/site";
  }
  void SetUp() override {
    SiteSuite::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(testdb::ReadBytes(dir_->File("chain.out")),
              "Site créé : " + site_ + "/index.html (32 personnes, 14 familles)\n");
  }
  static std::string Page(const std::string& name) {
    return testbrowser::OpenSitePage(site_, name);
  }
};

TEST_F(SiteInBrowser, IndexLetterPageAndASpouseLinkShowTheNamesAndTexts) {
  const std::string index = Page("index.html");
  EXPECT_NE(index.find("<html lang=\"fr\">"), std::string::npos);
  EXPECT_NE(index.find("<h1>Généalogie</h1>"), std::string::npos) << index;
  EXPECT_NE(index.find("32 personnes, 14 familles."), std::string::npos);
  EXPECT_NE(index.find("<a href=\"lettre-l.html#nom-lefebvre\">LEFEBVRE</a> (11)"),
            std::string::npos);
  EXPECT_NE(index.find("<a href=\"lettre-c.html#nom-chevalier\">CHEVALIER</a> (1)"),
            std::string::npos);

  const std::string l = Page("lettre-l.html");
  const std::string jean = EntryInDom(l, "p1");
  EXPECT_NE(jean.find("<h3>LEFEBVRE Jean-Baptiste</h3>"), std::string::npos) << jean;
  EXPECT_NE(jean.find("<dd>né le 14/02/1788 à Rouen</dd>"), std::string::npos) << jean;
  EXPECT_NE(jean.find("<dd>tonnelier, décédé en 1861</dd>"), std::string::npos) << jean;
  // Five marriages, each with its spouse's link; the first to Marie-Thérèse DUBOIS.
  const std::vector<std::string> spouses = Matches(jean, "avec <a href=\"([^\"]*)\"");
  ASSERT_EQ(spouses.size(), 5u) << jean;
  EXPECT_EQ(spouses[0], "lettre-d.html#p2");
  EXPECT_NE(jean.find("Mariage le 12/05/1809 à Rouen, Saint-Maclou avec"), std::string::npos);

  // Following the link: the spouse's entry, and the link back.
  const testbrowser::Rendered followed = DumpDom(FileUrl(site_ + "/") + spouses[0]);
  ASSERT_TRUE(followed.ok) << followed.error;
  const std::string marie = EntryInDom(followed.dom, "p2");
  EXPECT_NE(marie.find("<h3>DUBOIS Marie-Thérèse</h3>"), std::string::npos) << marie;
  EXPECT_NE(marie.find("<dd>née le 02/09/1790 à Rouen</dd>"), std::string::npos) << marie;
  EXPECT_NE(marie.find("avec <a href=\"lettre-l.html#p1\">LEFEBVRE Jean-Baptiste</a>"),
            std::string::npos)
      << marie;
  // The child of unknown sex, on the same letter page as its family.
  const std::string child = EntryInDom(l, "p32");
  EXPECT_NE(child.find("<dd>inconnu</dd>"), std::string::npos) << child;
}

TEST_F(SiteInBrowser, EveryLinkOfEveryPageResolvesToAFileAndAnAnchor) {
  std::map<std::string, std::string> doms;
  for (const auto& e : std::filesystem::directory_iterator(site_))
    if (e.path().extension() == ".html")
      doms[e.path().filename().string()] = Page(e.path().filename().string());
  ASSERT_EQ(doms.size(), 9u);  // the index and the letters B C D F G L M R
  std::map<std::string, std::set<std::string>> ids;
  for (const auto& [name, dom] : doms)
    for (const std::string& id : Matches(dom, " id=\"([^\"]*)\"")) ids[name].insert(id);
  int links = 0;
  for (const auto& [name, dom] : doms) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dom.find("<script"), std::string::npos);
    for (const std::string& href : Matches(dom, " href=\"([^\"]*)\"")) {
      ++links;
      const size_t hash = href.find('#');
      const std::string file = href.substr(0, hash);
      EXPECT_TRUE(std::filesystem::is_regular_file(site_ + "/" + file)) << href;
      if (hash != std::string::npos) {
        EXPECT_TRUE(ids[file].count(href.substr(hash + 1))) << href;
      }
    }
  }
  EXPECT_GT(links, 100);  // the letters on every page, the surnames, the 28 spouse links
}

}  // namespace
