// The statistics against counts made by hand on a small tree: a person shown by name only adds
// to the persons and the names, never to anything dated (decades, lifespans, the oldest), and
// the page gives every chart's figures in a table.
#include "site/statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/place_index.h"
#include "site/statistics_page.h"
#include "site/tree_site_model.h"
#include "tests/support/tree_fixture.h"

namespace {

using testtree::Day;

// A fixed day, so that who may be living does not depend on when the tests run.
const CivilDate kToday{2025, 6, 15};

// The int members are indexes into b.tree.persons, which is how the expected lists name people.
struct StatisticsTree {
  testtree::Builder b;
  int jean, marie, son, daughter, grandson, anne;
  StatisticsTree() {
    jean = b.Person("Jean /MARTIN/", 'M');
    marie = b.Person("Marie /DUBOIS/", 'F');
    son = b.Person("Jean /MARTIN/", 'M');
    daughter = b.Person("Marie /MARTIN/", 'F');
    grandson = b.Person("Jean-Baptiste /Martin/", 'M');  // born 1990: may be living
    anne = b.Person("Anne /ROUX/", 'F');                 // confidential
    b.Event(jean, "BIRT", Day(1800, 1, 1), "Rouen, France");
    b.Event(jean, "DEAT", Day(1880, 1, 1));  // 80 years
    b.Event(marie, "BIRT", Day(1805, 6, 15));
    // One day short of her 90th birthday: subtracting the years alone would give 90.
    b.Event(marie, "DEAT", Day(1895, 6, 14));  // 89 years
    b.Born(son, 1830);
    // With years only, the birthday may or may not have passed, so the average takes the middle,
    // 69.5.
    b.Died(son, 1900);  // 69 or 70 years
    b.Event(daughter, "BIRT", Day(1832, 5, 5));
    b.Event(daughter, "OCCU").value = "couturière";
    b.Born(grandson, 1990);
    b.Born(anne, 1801);
    b.Died(anne, 1870);
    b.tree.persons[anne].restriction = "confidential";
    const int f = b.Family(jean, marie, {son, daughter});
    b.FamilyEvent(f, "MARR", Day(1828), "Rouen, France");
    // -1 stands for no second spouse.
    b.Family(son, -1, {grandson});
  }
};

// Joins name and count, so that one comparison checks names, counts and order together.
std::vector<std::string> Names(const std::vector<NameCount>& names) {
  std::vector<std::string> out;
  for (const NameCount& n : names) out.push_back(n.name + " " + std::to_string(n.count));
  return out;
}

TEST(Statistics, TheFiguresOfASmallTree) {
  StatisticsTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  const SiteStatistics s = ComputeStatistics(site, BuildPlaceIndex(site));
  EXPECT_EQ(s.persons, 6);
  EXPECT_EQ(s.families, 2);
  EXPECT_EQ(s.surnames, 3);  // MARTIN (and Martin), DUBOIS, ROUX
  EXPECT_EQ(s.places, 1);
  EXPECT_EQ(s.events, 9);  // 2 + 2 + 2 + 2 of the persons shown in full, and the marriage
  EXPECT_EQ(s.sources, 0);
  // Decades without events keep their entry, (1900 - 1800) / 10 + 1 = 11, so an index can be
  // computed from the year: 1880 is at 8. The assertion stops the test before a shorter list could
  // be read past its end.
  ASSERT_EQ(s.decades.size(), 11u);  // 1800 to 1900: not 1990, nor Anne's 1870
  const struct {
    int decade;
    long births, deaths;
  } decades[] = {{1800, 2, 0}, {1830, 2, 0}, {1870, 0, 0},
                 {1880, 0, 1}, {1890, 0, 1}, {1900, 0, 1}};
  for (const auto& d : decades) {
    const DecadeCount& got = s.decades[(d.decade - 1800) / 10];
    EXPECT_EQ(got.decade, d.decade);
    EXPECT_EQ(got.births, d.births) << d.decade;
    EXPECT_EQ(got.deaths, d.deaths) << d.decade;
  }
  // The grandson is among the four MARTIN, as Anne is among the given names below: being shown by
  // name only does not remove them here.
  EXPECT_EQ(Names(s.surnames_top), (std::vector<std::string>{"MARTIN 4", "DUBOIS 1", "ROUX 1"}));
  EXPECT_EQ(Names(s.given_men), (std::vector<std::string>{"Jean 2", "Jean-Baptiste 1"}));
  EXPECT_EQ(Names(s.given_women), (std::vector<std::string>{"Marie 2", "Anne 1"}));
  // The daughter has no death, so three lifespans remain, all in the century labelled by its first
  // year, 1800: 238.5 / 3 = 79.5, which the page's table shows as 80.
  ASSERT_EQ(s.lifespans.size(), 1u);
  EXPECT_EQ(s.lifespans[0].century, 1800);
  EXPECT_EQ(s.lifespans[0].persons, 3);
  EXPECT_DOUBLE_EQ(s.lifespans[0].average_years, (80 + 89 + 69.5) / 3);
  std::vector<int> oldest;
  for (const OldestPerson& o : s.oldest) oldest.push_back(o.person);
  // Longest life first: 89, 80, then 69 or 70 years.
  EXPECT_EQ(oldest, (std::vector<int>{t.marie, t.jean, t.son}));
}

TEST(Statistics, ThePageGivesTheFiguresInTablesBesideTheCharts) {
  StatisticsTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  const std::string page = StatisticsPage(site, ComputeStatistics(site, BuildPlaceIndex(site)));
  for (const char* text :
       {"<dt>Personnes</dt><dd>6</dd>", "<th scope=\"row\">1830–1839</th><td>2</td><td>0</td>",
        "<title>Années 1830 : 2 naissances</title>", "aria-labelledby=\"graphique-decennies\"",
        "<th scope=\"row\">1800 et 1899</th><td>80 ans</td><td>3</td>", "mort à 80 ans</li>",
        "morte à 89 ans</li>", "mort à 69 ou 70 ans</li>",
        "<title>Génération 1 : 100\u00A0%</title>"})
    EXPECT_NE(page.find(text), std::string::npos) << text;
  // The birth years of the two persons shown by name only, and an occupation, must appear nowhere
  // in the page. Anne's death year, 1870, cannot be tested this way, as it is also the name of a
  // decade counted.
  for (const char* secret : {"1990", "1801", "couturière"})
    EXPECT_EQ(page.find(secret), std::string::npos) << secret;
}

}  // namespace
