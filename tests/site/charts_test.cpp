// The charts: the pedigree of a person's page (the person and 14 places above, empty ones as
// such, a cycle cut) and the fan of the ascendance (a link per known ancestor, the whole name in
// the sector's title, a person shown by name only with no years, names shortened to fit).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/fan_chart.h"
#include "site/pedigree_chart.h"
#include "site/tree_site_model.h"
#include "tests/support/html_matches.h"
#include "tests/support/lefebvre_tree.h"

namespace {

using testsite::Matches;

// Both charts are checked in two steps: first the places, an array of person indexes by Sosa
// number with -1 for an unknown ancestor, then the markup drawn from them. In that numbering the
// father of number n is 2n and the mother 2n + 1, so slot 0 is unused. The day is fixed because it
// decides who may still be living and is therefore drawn without years.
const CivilDate kToday{2025, 6, 15};

TEST(PedigreeChart, ThePersonAndFourteenPlacesAboveInSosaOrder) {
  testtree::LefebvreTree f;
  const TreeSite site = BuildTreeSite(f.b.tree, kToday, false);
  const PedigreePlaces places = PedigreeOf(f.b.tree, f.victor);
  // Victor is 1, his parents 2 and 3, and his father's parents 4 and 5. Nothing is known above
  // Anne, so 6 and 7 are -1, as are 8 to 15.
  const std::vector<int> expected = {
      -1, f.victor, f.pierre, f.anne, f.jean_baptiste, f.marie_therese, -1, -1, -1, -1, -1, -1,
      -1, -1,       -1,       -1};
  EXPECT_EQ(std::vector<int>(places.person, places.person + kPedigreePlaces + 1), expected);
  const std::string chart = PedigreeChart(site, f.victor);
  // Empty places are drawn too: 15 items for only five known persons. The labels below number 14,
  // as the person at the root has none.
  EXPECT_EQ(Matches(chart, "<li class=\"(s[0-9]+)").size(), 15u);
  EXPECT_EQ(
      Matches(chart, "<span class=\"lien\">([^<]*)</span>"),
      (std::vector<std::string>{"Père", "Mère", "Grand-père paternel", "Grand-mère paternelle",
                                "Grand-père maternel", "Grand-mère maternelle",
                                "Arrière-grand-père", "Arrière-grand-mère", "Arrière-grand-père",
                                "Arrière-grand-mère", "Arrière-grand-père", "Arrière-grand-mère",
                                "Arrière-grand-père", "Arrière-grand-mère"}));
  EXPECT_NE(chart.find("<li class=\"s6 vide\"><span class=\"lien\">Grand-père maternel</span> "
                       "inconnu</li>"),
            std::string::npos);
  EXPECT_NE(chart.find("<li class=\"s5\"><span class=\"lien\">Grand-mère paternelle</span> <a "),
            std::string::npos);
  // No parent known: no chart.
  EXPECT_EQ(PedigreeChart(site, f.la_fontaine), "");
  // Camille's father Marc may be living: his name, no years.
  const std::string camille = PedigreeChart(site, f.camille);
  // The item must close right after the name, which proves that no years follow it. Henri, one of
  // the ancestors above, still gets his.
  EXPECT_NE(camille.find("<bdi>Marc LEFEBVRE</bdi></a></li>"), std::string::npos);
  EXPECT_NE(camille.find("<bdi>Henri LEFEBVRE</bdi></a> <span class=\"annees\">(1905–1990)"),
            std::string::npos);
}

TEST(PedigreeChart, APersonOnTheWayDownIsNotRepeatedAbove) {
  testtree::Builder b;
  const int child = b.Person("Child /C/", 'M'), father = b.Person("Father /C/", 'M');
  b.Family(father, -1, {child});
  b.Family(child, -1, {father});  // the child fathers his father
  const PedigreePlaces places = PedigreeOf(b.tree, child);
  EXPECT_EQ(places.person[2], father);
  // Place 4 is the father of place 2, which would be the child again. He already stands at place
  // 1, on the way down from 4 through 2, so the place stays empty instead of the loop filling the
  // chart.
  EXPECT_EQ(places.person[4], -1);
}

TEST(FanChart, ALinkPerKnownAncestorTheWholeNameInItsTitle) {
  testtree::LefebvreTree f;
  const TreeSite site = BuildTreeSite(f.b.tree, kToday, false);
  const std::vector<int> places = FanPlaces(site);
  // Numbers 1 to 127 make seven full generations (2^7 - 1), plus the unused slot 0.
  ASSERT_EQ(places.size(), 128u);
  EXPECT_EQ(places[1], f.victor);
  EXPECT_EQ(places[4], f.jean_baptiste);
  EXPECT_EQ(places[5], f.marie_therese);
  const std::string svg = FanChart(site, "ascendance.html");
  // Five linked sectors and 122 empty ones add up to the 127 places, so none is dropped or drawn
  // twice.
  EXPECT_EQ(Matches(svg, "(<a class=\"secteur)").size(), 5u);
  EXPECT_EQ(Matches(svg, "(<path class=\"vide\")").size(), 122u);
  EXPECT_NE(svg.find("<title>Marie-Thérèse DUBOIS (1770–1850), n° 5</title>"), std::string::npos);
  // Pierre is number 2 and carries the class p; Anne, number 3, carries m.
  EXPECT_NE(svg.find("<a class=\"secteur p\" href=\"" + site.persons[f.pierre].page + "\">"),
            std::string::npos);
  EXPECT_NE(svg.find("<a class=\"secteur m\" href=\"" + site.persons[f.anne].page + "\">"),
            std::string::npos);

  // From Camille, her father Marc may be living: his name alone.
  f.b.tree.persons[f.victor].number = 0;
  // The number 1 marks the person the ancestors are counted from, so it is taken from Victor
  // before Camille gets it. The site has to be built again, because the ancestor list is part of
  // it.
  f.b.tree.persons[f.camille].number = 1;
  const TreeSite from_camille = BuildTreeSite(f.b.tree, kToday, false);
  const std::string fan = FanChart(from_camille, "ascendance.html");
  EXPECT_NE(fan.find("<title>Marc LEFEBVRE, n° 2</title>"), std::string::npos);
  // Victor is reached by four steps through fathers: 1, 2, 4, 8, 16.
  EXPECT_NE(fan.find("<title>Victor LEFEBVRE (1840–1900), n° 16</title>"), std::string::npos);
  EXPECT_NE(fan.find("<title>Camille LEFEBVRE, n° 1</title>"), std::string::npos);
  // Searched in the whole drawing, not only in the titles, so the year cannot slip in through a
  // label either.
  EXPECT_EQ(fan.find("1960"), std::string::npos);
}

// The ellipsis counts within the limit: "DUPONTEL" at 6 keeps five letters and adds "…", while
// "DUPONT" fits exactly and stays whole. "Éléonore" at 4 keeps three letters, which are five bytes
// in UTF-8; a cut by bytes could split an accented letter.
TEST(FanChart, NamesAreShortenedByCharactersNotBytes) {
  const struct {
    const char* text;
    size_t max;
    const char* shortened;
  } cases[] = {{"DUPONT", 6, "DUPONT"},
               {"DUPONTEL", 6, "DUPON…"},
               {"Éléonore", 4, "Élé…"},
               {"Петров-Водкин", 7, "Петров…"},
               {"", 3, ""}};
  for (const auto& c : cases) EXPECT_EQ(Shortened(c.text, c.max), c.shortened) << c.text;
}

}  // namespace
