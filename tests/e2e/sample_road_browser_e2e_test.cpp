// The sample's real road in a real browser (headless chromium): gedcom-import --site on
// examples/famille.ged as a user runs it without a terminal, then the site opened from the disk
// and walked by the links the browser finds in each page: from the home page's root person down
// the generations, up to a grandparent and down again to a cousin; the French dates (a
// Republican one, a Julian one) and a name in Cyrillic as the pages show them; and a person who
// may be living as a visitor meets her, a name without a date.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/site_browsing.h"

namespace {

using testbrowser::FollowNameLink;

// Whether the text holds four digits in a row, as any year of the file has.
bool HoldsAYear(const std::string& text) {
  int digits = 0;
  for (const char c : text)
    if ((digits = c >= '0' && c <= '9' ? digits + 1 : 0) == 4) return true;
  return false;
}

// A page of the site as the walk reached it.
struct Visit {
  std::string path, dom;
};

class SampleRoadInBrowser : public testbrowser::SiteSuite {
 protected:
  static void SetUpTestSuite() {
    if (!StartSuite()) return;
    // A fixed today, so that who may be living does not change with the year.
    made_ = testdb::RunShell(dir_->path,
                             "GEDCOM_SITE_TODAY=2026-06-15 exec '" GEDCOM_IMPORT_BINARY
                             "' --site '" GEDCOM_SOURCE_DIR "/examples/famille.ged' genealogie");
    site_ = std::filesystem::canonical(dir_->path).string() + "/genealogie/site";
  }

  static Visit Open(const std::string& path) {
    return {path, testbrowser::OpenSitePage(site_, path)};
  }

  // The page that the link to `name` in the page's "Père : " or "Mère : " line leads to.
  static std::string ParentLink(const Visit& page, const std::string& parent,
                                const std::string& name) {
    const size_t start = page.dom.find("<li>" + parent + " : ");
    if (start == std::string::npos) return "";
    return FollowNameLink(page.path, page.dom.substr(start, page.dom.find("</li>", start) - start),
                          name);
  }

  // Follows the link to `name` from `from` and opens the page it leads to, which must be that
  // person's.
  static Visit Step(const Visit& from, const std::string& name) {
    const std::string next = FollowNameLink(from.path, from.dom, name);
    EXPECT_NE(next, "") << "no link to " << name << " on " << from.path;
    if (next.empty()) return {};
    Visit page = Open(next);
    EXPECT_NE(page.dom.find("<h1><bdi>" + name + "</bdi>"), std::string::npos) << page.dom;
    return page;
  }
};

// The root, Nicolas, has no parents in the file: the walk goes down to his great-grandson
// Jérôme, up by the parents' links to Jérôme's grandfather Jean-Baptiste (the pages it came
// through), and down to Jean-Baptiste's daughter Céline and her son Benoît Faure, Jérôme's cousin.
TEST_F(SampleRoadInBrowser, AWalkFromTheRootUpToAGrandparentAndBackDownToACousin) {
  const Visit home = Open("index.html");
  EXPECT_NE(home.dom.find("<html lang=\"fr\">"), std::string::npos);
  ASSERT_NE(home.dom.find("Personne de référence"), std::string::npos) << home.dom;

  const Visit nicolas = Step(home, "Nicolas Lefèvre");
  EXPECT_NE(nicolas.dom.find("1er février 1751, Bolbec"), std::string::npos);  // 1750/51
  const Visit jean_baptiste = Step(nicolas, "Jean-Baptiste Lefèvre");
  EXPECT_NE(jean_baptiste.dom.find("14 février 1788, Bolbec"), std::string::npos);
  const Visit pierre = Step(jean_baptiste, "Pierre Lefèvre");
  EXPECT_NE(pierre.dom.find("9 janvier 1810, Rouen"), std::string::npos);
  const Visit jerome = Step(pierre, "Jérôme Lefèvre");
  EXPECT_NE(jerome.dom.find("16 avril 1835, Rouen"), std::string::npos);
  ASSERT_FALSE(jean_baptiste.dom.empty() || pierre.dom.empty() || jerome.dom.empty());

  EXPECT_EQ(ParentLink(jerome, "Père", "Pierre Lefèvre"), pierre.path);
  EXPECT_EQ(ParentLink(pierre, "Père", "Jean-Baptiste Lefèvre"), jean_baptiste.path);
  const Visit celine = Step(jean_baptiste, "Céline Lefèvre");
  EXPECT_NE(celine.dom.find("3 mars 1813, Rouen"), std::string::npos);
  const Visit benoit = Step(celine, "Benoît Faure");
  EXPECT_NE(benoit.dom.find("14 juillet 1834, Lyon"), std::string::npos);
  EXPECT_EQ(ParentLink(benoit, "Mère", "Céline Lefèvre"), celine.path);

  // Pierre's mother, born under the Republican calendar: its date, then the Gregorian one.
  const std::string mother = ParentLink(pierre, "Mère", "Marie-Thérèse Dubois");
  ASSERT_NE(mother, "") << pierre.dom;
  EXPECT_NE(Open(mother).dom.find("5 brumaire an II (26 octobre 1793), Rouen"), std::string::npos);
}

// From the home page's surnames: Орлов, born under the Julian calendar; then down his line to
// his great-granddaughter Léa, born in 2003, who may be living: her name and her family only.
TEST_F(SampleRoadInBrowser, ACyrillicNameAJulianDateAndAPersonWhoMayBeLiving) {
  const Visit home = Open("index.html");
  const std::string surname = FollowNameLink(home.path, home.dom, "Орлов");
  ASSERT_NE(surname, "") << home.dom;
  const Visit bearers = Open(surname);
  EXPECT_NE(bearers.dom.find("<h1><bdi>Орлов</bdi></h1>"), std::string::npos) << bearers.dom;
  const Visit alexei = Step(bearers, "Алексей Орлов");
  EXPECT_NE(alexei.dom.find("3 mars 1888 (julien), Saint-Pétersbourg"), std::string::npos)
      << alexei.dom;

  const Visit michel = Step(alexei, "Michel Orlov");
  const Visit jean = Step(michel, "Jean Orlov");
  const Visit lea = Step(jean, "Léa Orlov");
  ASSERT_FALSE(lea.dom.empty());
  EXPECT_NE(lea.dom.find("<h1><bdi>Léa Orlov</bdi></h1>"), std::string::npos) << lea.dom;
  EXPECT_NE(lea.dom.find("Personne peut-être vivante : seul son nom est publié."),
            std::string::npos);
  // No year of hers; her ancestors' chart gives those of the grandparents shown in full.
  const size_t chart = lea.dom.find("<section aria-labelledby=\"arbre\">");
  ASSERT_NE(chart, std::string::npos) << lea.dom;
  const size_t chart_end = lea.dom.find("</section>", chart);
  const std::string outside_chart = lea.dom.substr(0, chart) + lea.dom.substr(chart_end);
  EXPECT_FALSE(HoldsAYear(outside_chart)) << lea.dom;
  const size_t own_box = lea.dom.find("<li class=\"s1\"", chart);
  EXPECT_FALSE(HoldsAYear(lea.dom.substr(own_box, lea.dom.find("</li>", own_box) - own_box)));
  for (const char* secret : {"mars", "Naissance", "Grenoble", "Isère"})
    EXPECT_EQ(lea.dom.find(secret), std::string::npos) << secret;
  EXPECT_EQ(ParentLink(lea, "Père", "Jean Orlov"), jean.path);
}

}  // namespace
