// The index of the site made from the tree: the home page, the letters with their surnames, the
// bearers of each surname (on pages of kBearersPerPage), the French order, and spans of years
// that count only the persons shown in full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/index_pages.h"
#include "site/page_names.h"
#include "site/tree_site_model.h"
#include "tests/support/html_matches.h"
#include "tests/support/lefebvre_tree.h"

namespace {

using testsite::Matches;

const CivilDate kToday{2025, 6, 15};

const LetterIndex* LetterOf(const TreeSite& site, char letter) {
  for (const LetterIndex& l : site.letters)
    if (l.letter == letter) return &l;
  return nullptr;
}

size_t LetterNumber(const TreeSite& site, char letter) {
  return static_cast<size_t>(LetterOf(site, letter) - site.letters.data());
}

TEST(HomePage, TitleCountsRootWhoIsShownByNameOnlyAndTheIndex) {
  testtree::LefebvreTree f;
  const TreeSite site = BuildTreeSite(f.b.tree, kToday, false);
  const std::string home = HomePage(site);
  for (const std::string& text :
       {std::string("<h1>Famille Lefebvre</h1>"), std::string("20 personnes, 8 familles."),
        "Personne de référence : <a href=\"" + site.persons[f.victor].page +
            "\"><bdi>Victor LEFEBVRE</bdi></a> <span class=\"annees\">(1840–1900)</span>",
        std::string("5 personnes ne sont montrées que par leur nom"),
        std::string("<li>4 parce qu'elles peuvent être vivantes"),
        std::string("<li>1 parce que sa fiche est marquée confidentielle"),
        std::string("<a href=\"noms/lettre-f.html\">Noms en F</a> <span class=\"compte\">(1 "
                    "nom)</span>")})
    EXPECT_NE(home.find(text), std::string::npos) << text;
  // On the home page the letters that have names, in order, the other names last; every page
  // links to all the letters, so that its navigation does not change when names come.
  EXPECT_EQ(Matches(home, "<li><a href=\"noms/[^\"]*\">(Noms en .|Autres noms)</a> <span"),
            (std::vector<std::string>{"Noms en D", "Noms en F", "Noms en G", "Noms en L",
                                      "Noms en M", "Noms en R", "Autres noms"}));
  ASSERT_EQ(site.letters.size(), 27u);
  EXPECT_EQ(site.letters[0].page, "noms/lettre-a.html");
  EXPECT_EQ(site.letters[26].page, "noms/autres.html");
  EXPECT_NE(LetterIndexPage(site, 0).find("<p>Aucun nom ne commence par cette lettre.</p>"),
            std::string::npos);
  // Without a title, the .ged's name, without the folders it lies in on the user's disk.
  f.b.tree.header.title = "";
  f.b.tree.header.file_name = "/home/claire/Documents/famille.ged";
  EXPECT_NE(HomePage(BuildTreeSite(f.b.tree, kToday, false)).find("<h1>famille.ged</h1>"),
            std::string::npos);
  EXPECT_NE(HomePage(BuildTreeSite(f.b.tree, kToday, true))
                .find("Toutes les personnes sont montrées en entier"),
            std::string::npos);
}

TEST(LetterPages, SurnamesInFrenchOrderWithTheirCountAndTheYearsOfThoseShownInFull) {
  testtree::Builder b;
  for (const char* name :
       {"Jean /Dupont/", "Luc /DUPONT/", "Marie /Dupont/", "Ana /Dupônt/", "Paul /du Bellay/",
        "Jean /de La Fontaine/", "Eve /Fontaine/", "Zoé /DURAND/"})
    b.Person(name);
  b.Born(0, 1800);
  b.Died(0, 1850);
  b.Born(1, 1990);  // may be living: no year of his in the span
  b.Born(7, 2001);
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  const std::string d = LetterIndexPage(site, LetterNumber(site, 'd'));
  EXPECT_EQ(Matches(d, "<bdi>([^<]*)</bdi></a> <span class=\"compte\">\\(([^)]*)\\)"),
            (std::vector<std::string>{"Dupont", "DURAND"}));
  EXPECT_NE(d.find("<bdi>Dupont</bdi></a> <span class=\"compte\">(4 personnes, 1800–1850)</span>"),
            std::string::npos)
      << d;
  EXPECT_NE(d.find("<bdi>DURAND</bdi></a> <span class=\"compte\">(1 personne)</span>"),
            std::string::npos);
  const std::string fl = LetterIndexPage(site, LetterNumber(site, 'f'));
  EXPECT_EQ(Matches(fl, "<bdi>([^<]*)</bdi></a>"),
            (std::vector<std::string>{"Fontaine", "de La Fontaine"}));
  EXPECT_EQ(Matches(LetterIndexPage(site, LetterNumber(site, 'b')), "<bdi>([^<]*)</bdi></a>"),
            std::vector<std::string>{"du Bellay"});
}

TEST(SurnamePages, BearersByGivenNamesWithTheirYearsOnPagesOfBoundedSize) {
  testtree::Builder b;
  const int count = 2 * kBearersPerPage + 1;
  for (int i = 0; i < count; ++i) {
    const int p = b.Person("Prénom" + std::to_string(100000 + i) + " /MARTIN/");
    b.Born(p, 1800);
    b.Died(p, 1860);
  }
  b.Person("Aline /Martin/");  // no date at all: shown by her name only
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  ASSERT_EQ(site.groups.size(), 1u);
  const SiteSurname& martin = site.groups[0];
  EXPECT_EQ(martin.shown, "MARTIN");
  EXPECT_EQ(SurnamePageCount(martin), 3);
  const std::string first = SurnamePageHtml(site, 0, 0);
  const std::vector<std::string> names = Matches(first, "<bdi>([^<]*)</bdi></a>");
  ASSERT_EQ(names.size(), static_cast<size_t>(kBearersPerPage));
  EXPECT_EQ(names[0], "Aline Martin");
  EXPECT_EQ(names[1], "Prénom100000 MARTIN");
  EXPECT_NE(first.find("<bdi>Aline Martin</bdi></a></li>"), std::string::npos);
  EXPECT_NE(first.find("<bdi>Prénom100000 MARTIN</bdi></a> <span class=\"annees\">(1800–1860)"),
            std::string::npos);
  const std::string last = SurnamePageHtml(site, 0, 2);
  EXPECT_EQ(Matches(last, "<bdi>([^<]*)</bdi></a>").size(), 2u);
  // Every page links to the others, the current one marked.
  const std::string base = "martin";
  EXPECT_EQ(Matches(last, "<a href=\"([^\"]*)\"[^>]*>[0-9]</a>"),
            (std::vector<std::string>{base + ".html", base + "--2.html", base + "--3.html",
                                      base + ".html", base + "--2.html", base + "--3.html"}));
  EXPECT_NE(last.find("aria-current=\"page\">3</a>"), std::string::npos);
}

}  // namespace
