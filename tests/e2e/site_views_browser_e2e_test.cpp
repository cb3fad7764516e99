// The site's views in a real browser (headless chromium driven through the DevTools protocol),
// as gedcom-site writes them from a tree file: the fan of the ascendance and the pedigree chart
// drawn where they should be (by the positions of their boxes), at a desktop's width, a phone's
// and on paper; the search box typed into and its result followed, from the disk and from a web
// server; the search's folding the same as the site's; and every kind of page checked as a
// visitor's browser and a screen reader meet it. GEDCOM_E2E_SCREENSHOTS=folder keeps
// screenshots of the pages to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "site/fan_chart.h"
#include "site/letter_folding.h"
#include "site/person_link.h"
#include "site/tree_site_model.h"
#include "tests/support/browser_session.h"
#include "tests/support/database_writer.h"
#include "tests/support/headless_browser.h"
#include "tests/support/local_web_server.h"
#include "tests/support/page_checks.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"
#include "tests/support/views_tree.h"
#include "tree/tree_store.h"

namespace {

using testbrowser::BrowserSession;
using testjson::Value;

const CivilDate kToday{2025, 6, 15};

// A PNG of 20 x 30 blue pixels.
const char kPortraitBytes[] =
    "\x89\x50\x4E\x47\x0D\x0A\x1A\x0A\x00\x00\x00\x0D\x49\x48\x44\x52\x00\x00\x00\x14\x00\x00\x00"
    "\x1E"
    "\x08\x02\x00\x00\x00\xA3\x70\xA9\x3C\x00\x00\x00\x1E\x49\x44\x41\x54\x78\xDA\x63\xD0\x88\x5A"
    "\x40"
    "\x36\x62\x18\xD5\x3C\xAA\x79\x54\xF3\xA8\xE6\x51\xCD\xA3\x9A\x87\xB3\x66\x00\xD6\x3A\xA7\xCF"
    "\x21"
    "\xA8\x24\xA7\x00\x00\x00\x00\x49\x45\x4E\x44\xAE\x42\x60\x82";
const std::string kPortrait(kPortraitBytes, sizeof kPortraitBytes - 1);

class SiteViewsInBrowser : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testbrowser::ChromiumPath().empty()) return;
    dir_ = new testdb::TempDir;
    family_ = new testtree::ViewsTree;
    family_->b.tree.header.folder = std::filesystem::canonical(dir_->path).string();
    testdb::WriteBytes(dir_->File("portrait.png"), kPortrait);
    tree::WriteTreeFile(dir_->File(tree::kTreeFileName), family_->b.tree);
    testdb::WriteBytes(dir_->File("GEDCOM.txt"), testtree::GedcomTxtFor(family_->b.tree));
    status_ =
        testdb::RunShell(dir_->path, "GEDCOM_SITE_TODAY=2025-06-15 exec '" GEDCOM_SITE_BINARY "'")
            .status;
    site_ = std::filesystem::canonical(dir_->path).string() + "/site";
    model_ = new TreeSite(BuildTreeSite(family_->b.tree, kToday, false));
  }
  static void TearDownTestSuite() {
    delete model_;
    delete family_;
    delete dir_;
  }
  void SetUp() override {
    if (testbrowser::ChromiumPath().empty())
      GTEST_SKIP() << "chromium is not installed (or set GEDCOM_CHROMIUM)";
    ASSERT_EQ(status_, 0);
  }

  static std::string SiteUrl() { return testbrowser::FileUrl(site_) + "/"; }
  static std::string PageOf(int person) { return model_->persons[person].page; }
  static std::string NameOf(int person) { return model_->persons[person].name; }

  // Keeps a screenshot when GEDCOM_E2E_SCREENSHOTS names a folder.
  static void Keep(BrowserSession& browser, const std::string& name) {
    if (const char* folder = std::getenv("GEDCOM_E2E_SCREENSHOTS"); folder != nullptr && *folder) {
      EXPECT_TRUE(browser.Screenshot(std::string(folder) + "/" + name + ".png"));
    }
  }

  // A JSON answer of the page.
  static Value Json(BrowserSession& browser, const std::string& expression) {
    Value v;
    EXPECT_TRUE(testjson::Parse(browser.EvaluateString("JSON.stringify(" + expression + ")"), &v))
        << expression << ": " << browser.error();
    return v;
  }

  static testdb::TempDir* dir_;
  static testtree::ViewsTree* family_;
  static TreeSite* model_;
  static int status_;
  static std::string site_;
};
testdb::TempDir* SiteViewsInBrowser::dir_ = nullptr;
testtree::ViewsTree* SiteViewsInBrowser::family_ = nullptr;
TreeSite* SiteViewsInBrowser::model_ = nullptr;
int SiteViewsInBrowser::status_ = -1;
std::string SiteViewsInBrowser::site_;

struct Box {
  double x, y, w, h;
  double cx() const { return x + w / 2; }
  double cy() const { return y + h / 2; }
};
Box BoxOf(const Value& v) {
  return Box{v["x"].number, v["y"].number, v["w"].number, v["h"].number};
}
const char kRect[] =
    "(e => { const r = e.getBoundingClientRect(); return {x: r.x, y: r.y, w: r.width, h: "
    "r.height}; })";

// Every ancestor of seven generations in its sector, by Sosa order from the root in the middle:
// the father's side on the left, each generation further out, each name within its sector and
// the whole name in its title; a sector followed to the ancestor's page.
TEST_F(SiteViewsInBrowser, TheFanDrawsEachAncestorInItsSectorAndLeadsToTheirPage) {
  BrowserSession browser(1200, 900);
  ASSERT_TRUE(browser.ok()) << browser.error();
  ASSERT_TRUE(browser.Open(SiteUrl() + "ascendance.html")) << browser.error();
  Keep(browser, "ascendance");
  const std::vector<int> places = FanPlaces(*model_);
  const Value sectors =
      Json(browser,
           "[...document.querySelectorAll('svg.eventail a')].map(a => ({title: "
           "a.querySelector('title').textContent, href: a.getAttribute('href'), path: " +
               std::string(kRect) +
               "(a.querySelector('path')), texts: [...a.querySelectorAll('text')].map(" + kRect +
               ")}))");
  std::vector<int> sosa_of_sector;
  for (int n = 1; n < static_cast<int>(places.size()); ++n)
    if (places[n] >= 0) sosa_of_sector.push_back(n);
  ASSERT_EQ(sectors.items.size(), sosa_of_sector.size());
  std::map<int, Box> at;
  for (size_t i = 0; i < sectors.items.size(); ++i) {
    const Value& s = sectors.items[i];
    const int n = sosa_of_sector[i];
    SCOPED_TRACE("Sosa " + std::to_string(n));
    EXPECT_EQ(s["title"].text.rfind(NameOf(places[n]), 0), 0u) << s["title"].text;
    EXPECT_NE(s["title"].text.find("n° " + std::to_string(n)), std::string::npos);
    EXPECT_EQ(s["href"].text, PageOf(places[n]));
    const Box path = BoxOf(s["path"]);
    at[n] = path;
    for (const Value& t : s["texts"].items) {  // the name lies within its sector
      const Box text = BoxOf(t);
      EXPECT_GE(text.x, path.x - 2);
      EXPECT_LE(text.x + text.w, path.x + path.w + 2);
      EXPECT_GE(text.y, path.y - 2);
      EXPECT_LE(text.y + text.h, path.y + path.h + 2);
    }
  }
  // The root at the bottom in the middle; the father left and the mother right above it; each
  // generation's sectors from left to right, further out than the one before.
  const Box root = at[1];
  const double centre_x = root.cx(), centre_y = root.y + root.h;
  EXPECT_LT(at[2].cx(), centre_x);
  EXPECT_GT(at[3].cx(), centre_x);
  EXPECT_LT(at[2].cy(), root.cy());
  EXPECT_LT(at[4].cx(), at[5].cx());
  EXPECT_LT(at[5].cx(), at[6].cx());
  EXPECT_LT(at[6].cx(), at[7].cx());
  const auto distance = [&](int n) {
    return std::hypot(at[n].cx() - centre_x, at[n].cy() - centre_y);
  };
  EXPECT_LT(distance(2), distance(4));
  EXPECT_LT(distance(4), distance(8));
  EXPECT_LT(distance(8), distance(16));
  // The implex: Sosa 12 is Sosa 8's person, marked.
  EXPECT_EQ(places[12], places[8]);
  EXPECT_EQ(
      browser.Evaluate("document.querySelectorAll('svg.eventail a.implexe').length").number,
      static_cast<double>(std::count_if(sosa_of_sector.begin(), sosa_of_sector.end(), [&](int n) {
        return std::count(places.begin(), places.end(), places[n]) >= 2;
      })));

  // A click on the father's sector leads to his page.
  browser.ClickAt(at[2].cx(), at[2].cy());
  ASSERT_TRUE(browser.WaitForNavigation()) << browser.error();
  EXPECT_EQ(browser.EvaluateString("document.querySelector('h1').textContent"),
            NameOf(family_->sosa[2]) + " " + YearsText(*model_, family_->sosa[2]));
}

// The person and fourteen places above in four columns: each generation to the right of the one
// below, fathers above mothers, no box over another; on a phone the chart scrolls sideways and
// the page does not; on paper it is whole.
TEST_F(SiteViewsInBrowser, ThePedigreeChartHasItsBoxesInPlaceOnAScreenAPhoneAndPaper) {
  BrowserSession browser(1200, 900);
  ASSERT_TRUE(browser.ok()) << browser.error();
  const std::string boxes = "[...Array(15).keys()].map(i => " + std::string(kRect) +
                            "(document.querySelector('.arbre .s' + (i + 1))))";
  const auto check_layout = [&](const Value& v) {
    ASSERT_EQ(v.items.size(), 15u);
    std::vector<Box> b;
    for (const Value& item : v.items) b.push_back(BoxOf(item));
    for (int n = 2; n <= 15; ++n) {
      SCOPED_TRACE("box " + std::to_string(n));
      const Box& child = b[n / 2 - 1];
      EXPECT_GT(b[n - 1].x, child.x + child.w - 1);  // to the right of the child's column
      if (n % 2 == 1) {
        EXPECT_GT(b[n - 1].y, b[n - 2].y);  // the mother below the father
      }
    }
    for (int n = 9; n <= 15; ++n) EXPECT_GE(b[n - 1].y, b[n - 2].y + b[n - 2].h - 1);
    for (size_t i = 0; i < b.size(); ++i)
      for (size_t j = i + 1; j < b.size(); ++j) {
        const bool apart = b[i].x + b[i].w <= b[j].x + 0.5 || b[j].x + b[j].w <= b[i].x + 0.5 ||
                           b[i].y + b[i].h <= b[j].y + 0.5 || b[j].y + b[j].h <= b[i].y + 0.5;
        EXPECT_TRUE(apart) << "boxes " << i + 1 << " and " << j + 1 << " overlap";
      }
  };
  const std::string page = SiteUrl() + PageOf(family_->etienne);
  ASSERT_TRUE(browser.Open(page)) << browser.error();
  Keep(browser, "personne");
  check_layout(Json(browser, boxes));
  EXPECT_EQ(browser.EvaluateString("document.querySelector('.arbre .s2 a').textContent"),
            NameOf(family_->sosa[2]));
  EXPECT_EQ(browser.EvaluateString("document.querySelector('.arbre .s13').textContent"),
            "Arrière-grand-mère " + NameOf(family_->sosa[9]) + " " +
                YearsText(*model_, family_->sosa[9]));

  // A phone: the chart scrolls sideways and the page does not. Paper: no menu, no search box,
  // the chart whole in the width of a page.
  const struct {
    const char* shot;
    int width, height;
    bool phone, paper;
  } views[] = {{"personne-telephone", 390, 800, true, false},
               {"personne-papier", 700, 1000, false, true}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.shot);
    browser.Resize(view.width, view.height, view.phone);
    browser.EmulatePrint(view.paper);
    ASSERT_TRUE(browser.Open(page)) << browser.error();
    Keep(browser, view.shot);
    check_layout(Json(browser, boxes));
    const Value shown = Json(browser,
                             "({chart: document.querySelector('.arbre-cadre').scrollWidth, frame: "
                             "document.querySelector('.arbre-cadre').clientWidth, page: "
                             "document.documentElement.scrollWidth, window: innerWidth, nav: "
                             "getComputedStyle(document.querySelector('nav')).display, search: "
                             "getComputedStyle(document.querySelector('form')).display})");
    EXPECT_LE(shown["page"].number, shown["window"].number);
    if (view.phone) {
      EXPECT_GT(shown["chart"].number, shown["frame"].number);
    }
    if (view.paper) {
      EXPECT_LE(shown["chart"].number, shown["frame"].number);
      EXPECT_EQ(shown["nav"].text, "none");
      EXPECT_EQ(shown["search"].text, "none");
    }
  }
}

// "etienne" typed in the box finds Étienne with his years and Étiennette by her name alone, as
// one types, from the disk and from a web server; the first result leads to his page; Enter
// leads to the search page with every result.
TEST_F(SiteViewsInBrowser, TheSearchBoxFindsAsOneTypesFromTheDiskAndFromAServer) {
  testbrowser::LocalWebServer server(site_);
  std::vector<std::string> bases = {SiteUrl()};
  if (server.error().empty())
    bases.push_back(server.url());
  else
    std::printf("no web server (%s): only from the disk\n", server.error().c_str());
  for (const std::string& base : bases) {
    SCOPED_TRACE(base);
    BrowserSession browser(1200, 900);
    ASSERT_TRUE(browser.ok()) << browser.error();
    ASSERT_TRUE(browser.Open(base + "index.html"))
        << browser.error() << " (the web server: " << server.State() << ")";
    const Box input =
        BoxOf(Json(browser, std::string(kRect) + "(document.getElementById('recherche-nom'))"));
    browser.ClickAt(input.cx(), input.cy());
    browser.Type("etienne");
    ASSERT_TRUE(
        browser.WaitUntil("document.querySelectorAll('#recherche-resultats li').length >= 2"))
        << browser.error();
    Keep(browser, "recherche");
    const Value found = Json(browser,
                             "({status: document.querySelector('#recherche-resultats "
                             "[role=status]').textContent, items: [...document.querySelectorAll("
                             "'#recherche-resultats li')].map(li => li.textContent)})");
    EXPECT_EQ(found["status"].text, "2 personnes trouvées.");
    ASSERT_EQ(found["items"].items.size(), 2u);
    EXPECT_EQ(found["items"].items[0].text, "Étienne LEFEBVRE (1900–1970)");
    EXPECT_EQ(found["items"].items[1].text, "Étiennette ROUX");  // may be living: no years
    const Box first = BoxOf(
        Json(browser, std::string(kRect) + "(document.querySelector('#recherche-resultats a'))"));
    browser.ClickAt(first.cx(), first.cy());
    ASSERT_TRUE(browser.WaitForNavigation()) << browser.error();
    EXPECT_EQ(browser.EvaluateString("location.href"), base + PageOf(family_->etienne));
    EXPECT_EQ(browser.EvaluateString("document.querySelector('h1 bdi').textContent"),
              "Étienne LEFEBVRE");

    // Enter: the search page and all the LEFEBVRE.
    const Box box =
        BoxOf(Json(browser, std::string(kRect) + "(document.getElementById('recherche-nom'))"));
    browser.ClickAt(box.cx(), box.cy());
    browser.Type("Lefèbvre");
    browser.Press("Enter");
    ASSERT_TRUE(browser.WaitForNavigation()) << browser.error();
    ASSERT_TRUE(browser.WaitUntil("document.querySelectorAll('#recherche-page li').length > 0"));
    long lefebvre = 0;
    for (const SitePersonEntry& e : model_->persons)
      lefebvre += e.name.find("LEFEBVRE") != std::string::npos ? 1 : 0;
    EXPECT_EQ(browser.Evaluate("document.querySelectorAll('#recherche-page li').length").number,
              static_cast<double>(lefebvre));
    EXPECT_EQ(browser.EvaluateString("document.getElementById('recherche-nom').value"), "Lefèbvre");
  }
}

// Without script the box leads to the search page, which leads to the index of names.
TEST_F(SiteViewsInBrowser, WithoutScriptTheBoxLeadsToTheIndexOfNames) {
  BrowserSession browser(1200, 900);
  ASSERT_TRUE(browser.ok()) << browser.error();
  browser.DisableScripts();
  ASSERT_TRUE(browser.Open(SiteUrl() + "index.html")) << browser.error();
  const Box input =
      BoxOf(Json(browser, std::string(kRect) + "(document.getElementById('recherche-nom'))"));
  browser.ClickAt(input.cx(), input.cy());
  browser.Type("etienne");
  browser.Press("Enter");
  ASSERT_TRUE(browser.WaitForNavigation()) << browser.error();
  EXPECT_EQ(browser.EvaluateString("location.href"), SiteUrl() + "recherche.html?q=etienne");
  const std::string letter = browser.EvaluateString(
      "[...document.querySelectorAll('main .index-lettres a')].map(a => a.textContent).join()");
  EXPECT_NE(letter.find("Noms en L"), std::string::npos);
  EXPECT_NE(letter.find("Noms en R"), std::string::npos);
}

// The script folds the query as the site folds the names.
TEST_F(SiteViewsInBrowser, TheSearchFoldsAsTheSite) {
  BrowserSession browser;
  ASSERT_TRUE(browser.ok()) << browser.error();
  ASSERT_TRUE(browser.Open(SiteUrl() + "recherche.html")) << browser.error();
  const std::vector<std::string> texts = {
      "Étienne",       "D'ÉTIENNE-Jean", "ÆSCHYLUS Œdipe", "Straße",         "Łódź",
      "Петров ИВАН",   "Ἀθῆναι ΣΟΦΙΑ",   "  x  ,y. ",      "Ǆoković",        "Nguyễn Thị Minh Khai",
      "O'Brien-Smith", "Ørsted Åsa",     "İstanbul",       "\u00A0a\u2009b", "Ⅻ 12"};
  std::string list = "[";
  for (const std::string& t : texts) list += testjson::Quoted(t) + ",";
  list.back() = ']';
  const Value folded = Json(browser, list + ".map(window.gedcomPlier)");
  ASSERT_EQ(folded.items.size(), texts.size()) << browser.error();
  for (size_t i = 0; i < texts.size(); ++i)
    EXPECT_EQ(folded.items[i].text, FoldedWords(texts[i])) << texts[i];
}

// Every kind of page, as a visitor's browser and a screen reader meet it.
TEST_F(SiteViewsInBrowser, EveryKindOfPagePassesTheChecks) {
  BrowserSession browser(1200, 900);
  ASSERT_TRUE(browser.ok()) << browser.error();
  std::string place, surname;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(site_)) {
    const std::string path = std::filesystem::relative(entry.path(), site_).string();
    if (place.empty() && path.rfind("lieux/", 0) == 0 && path.ends_with(".html")) place = path;
    if (surname.empty() && path.rfind("noms/", 0) == 0 &&
        path.find("lettre") == std::string::npos && path.ends_with(".html"))
      surname = path;
  }
  const std::vector<std::string> pages = {"index.html",
                                          "ascendance.html",
                                          "descendance.html",
                                          "lieux.html",
                                          place,
                                          "statistiques.html",
                                          "recherche.html",
                                          "noms/lettre-l.html",
                                          surname,
                                          PageOf(family_->etienne),
                                          PageOf(family_->etiennette),
                                          PageOf(family_->sosa[8])};
  for (const std::string& page : pages) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(browser.Open(SiteUrl() + page)) << browser.error();
    EXPECT_EQ(testbrowser::PageProblems(browser, SiteUrl(), site_), std::vector<std::string>{});
  }
  ASSERT_TRUE(browser.Open(SiteUrl() + "statistiques.html"));
  Keep(browser, "statistiques");
  ASSERT_TRUE(browser.Open(SiteUrl() + place));
  Keep(browser, "lieu");
  ASSERT_TRUE(browser.Open(SiteUrl() + "descendance.html"));
  Keep(browser, "descendance");
}

}  // namespace
