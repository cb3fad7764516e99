// The root's ancestors by Sosa number: implex (a couple reached twice) listed under each number
// with the branch above given once, the completeness of each generation counting the places
// above a repeat too, a chain deeper than 64 bits of numbers, cycles cut where they close; and
// the page that lists them.
#include "site/ascendance.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "site/ascendance_page.h"
#include "site/decimal_number.h"
#include "site/person_page.h"
#include "site/tree_site_model.h"
#include "tests/support/tree_fixture.h"

namespace {

const CivilDate kToday{2025, 6, 15};

// The persons' names by Sosa number, "=8" after a repeat of number 8.
std::map<std::string, std::string> Listed(const tree::FamilyTree& tree, const Ascendance& a) {
  std::map<std::string, std::string> listed;
  for (const AncestorEntry& e : a.entries)
    listed[e.sosa] =
        tree.persons[e.person].names[0].given + (e.first >= 0 ? "=" + a.entries[e.first].sosa : "");
  return listed;
}

// Root's parents are first cousins: their grandparents Xavier and Yvonne are Sosa 8 and 9 by
// the father, 14 and 15 by the mother; Xavier's father Zacharie is 16 and 28.
struct ImplexTree {
  testtree::Builder b;
  int root, father, mother, a, bb, c, d, x, y, e, z;
  ImplexTree() {
    root = b.Person("Root /R/", 'M');
    father = b.Person("Father /R/", 'M');
    mother = b.Person("Mother /M/", 'F');
    a = b.Person("Albert /R/", 'M');
    bb = b.Person("Berthe /B/", 'F');
    c = b.Person("Claire /X/", 'F');
    d = b.Person("Denis /M/", 'M');
    x = b.Person("Xavier /X/", 'M');
    y = b.Person("Yvonne /Y/", 'F');
    e = b.Person("Eugène /M/", 'M');
    z = b.Person("Zacharie /X/", 'M');
    for (int p = root; p <= z; ++p) {
      b.Born(p, 1800 - 20 * p);
      b.Died(p, 1870 - 20 * p);
    }
    b.Family(father, mother, {root});
    b.Family(a, bb, {father});
    b.Family(d, c, {mother});
    b.Family(x, y, {a, c});  // Albert and Claire, brother and sister
    b.Family(e, -1, {d});
    b.Family(z, -1, {x});
  }
};

TEST(Ascendance, ACoupleReachedTwiceIsListedUnderEachNumberWithItsBranchOnce) {
  ImplexTree t;
  const Ascendance a = BuildAscendance(t.b.tree, t.root);
  EXPECT_EQ(Listed(t.b.tree, a), (std::map<std::string, std::string>{
                                     {"1", "Root"},
                                     {"2", "Father"},
                                     {"3", "Mother"},
                                     {"4", "Albert"},
                                     {"5", "Berthe"},
                                     {"6", "Denis"},
                                     {"7", "Claire"},
                                     {"8", "Xavier"},
                                     {"9", "Yvonne"},
                                     {"12", "Eugène"},
                                     {"14", "Xavier=8"},
                                     {"15", "Yvonne=9"},
                                     {"16", "Zacharie"},  // 28 is above a repeat: not listed
                                 }));
  // Every place counts, those above the repeats too; the persons once each.
  const struct {
    const char* known;
    long distinct, per_mille;
  } expected[] = {{"1", 1, 1000}, {"2", 2, 1000}, {"4", 4, 1000}, {"5", 3, 625}, {"2", 1, 125}};
  ASSERT_EQ(a.generations.size(), std::size(expected));
  for (size_t g = 0; g < a.generations.size(); ++g) {
    SCOPED_TRACE("generation " + std::to_string(g + 1));
    EXPECT_EQ(a.generations[g].places_known, expected[g].known);
    EXPECT_EQ(a.generations[g].distinct, expected[g].distinct);
    EXPECT_EQ(CompletenessPerMille(a.generations[g]), expected[g].per_mille);
  }
  EXPECT_EQ(a.generations[4].count, 1u);
}

TEST(Ascendance, ThePageAndThePersonPagesGiveTheNumbersAndTheCompleteness) {
  ImplexTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  const std::string page = AscendancePage(site);
  for (const std::string& text : {
           std::string("<h2 id=\"generation-4\">Génération 4 : les arrière-grands-parents</h2>\n"
                       "<p class=\"compte\">5 places connues sur 8 (62,5\u00A0%), 3 personnes "
                       "différentes.</p>"),
           std::string("<h2 id=\"generation-5\">Génération 5</h2>\n<p class=\"compte\">2 places "
                       "connues sur 16 (12,5\u00A0%), 1 personne différente.</p>"),
           std::string("<li id=\"sosa-14\" class=\"implexe\"><span class=\"numero\">14</span> "),
           std::string("implexe : voir le <a href=\"#sosa-8\">n° 8</a>"),
           std::string("<li id=\"sosa-12\"><span class=\"numero\">12</span> "),
       })
    EXPECT_NE(page.find(text), std::string::npos) << text;
  EXPECT_EQ(page.find("sosa-28"), std::string::npos);
  EXPECT_NE(PersonPage(site, t.x).find(">8</a> et <a href=\"../../ascendance.html#sosa-14\">14</a> "
                                       "dans l'ascendance de "),
            std::string::npos);
  EXPECT_NE(PersonPage(site, t.root).find("Personne de référence : numéro"), std::string::npos);
  EXPECT_EQ(PersonPage(site, t.bb).find("Numéros Sosa"), std::string::npos);  // one only
}

// Numbers beyond 64 bits: a line of fathers and a line of mothers, and one of 10,000
// generations, which no recursion could walk.
TEST(Ascendance, AChainDeeperThanSixtyFourGenerationsKeepsExactNumbers) {
  const struct {
    int generations;
    char sex;
    const char* top_sosa;  // 2^(g-1) for fathers, 2^g - 1 for mothers
  } chains[] = {
      {70, 'M', "590295810358705651712"},
      {71, 'F', "2361183241434822606847"},
  };
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.generations);
    testtree::Builder b;
    int child = b.Person("Root /R/", 'M');
    const int root = child;
    for (int g = 2; g <= chain.generations; ++g) {
      const int parent = b.Person("P /R/", chain.sex);
      b.Family(chain.sex == 'M' ? parent : -1, chain.sex == 'F' ? parent : -1, {child});
      child = parent;
    }
    const Ascendance a = BuildAscendance(b.tree, root);
    ASSERT_EQ(a.entries.size(), static_cast<size_t>(chain.generations));
    EXPECT_EQ(a.entries.back().sosa, chain.top_sosa);
    ASSERT_EQ(a.generations.size(), static_cast<size_t>(chain.generations));
    EXPECT_EQ(a.generations.back().places_known, "1");
    EXPECT_EQ(CompletenessPerMille(a.generations.back()), 0);
    EXPECT_EQ(CompletenessPerMille(a.generations[9]), 2);  // 1 of 512
  }
  testtree::Builder b;
  int child = b.Person("Root /R/", 'M');
  for (int g = 2; g <= 10000; ++g) {
    const int father = b.Person("P /R/", 'M');
    b.Family(father, -1, {child});
    child = father;
  }
  const Ascendance a = BuildAscendance(b.tree, 0);
  ASSERT_EQ(a.entries.size(), 10000u);
  const std::string& top = a.entries.back().sosa;  // 2^9999
  EXPECT_EQ(top.size(), 3010u);
  EXPECT_EQ(top.substr(0, 12), "997531558440");
  EXPECT_EQ(top.substr(top.size() - 12), "396298354688");
}

// A person their own ancestor: the link that closes the cycle is not followed, and nothing is
// listed twice for it.
TEST(Ascendance, ACycleIsCutWhereItCloses) {
  testtree::Builder b;
  const int root = b.Person("Root /R/", 'M'), father = b.Person("Father /R/", 'M'),
            grandfather = b.Person("Grandfather /R/", 'M'), mother = b.Person("Mother /M/", 'F');
  b.Family(father, mother, {root});
  b.Family(grandfather, -1, {father});
  b.Family(root, father, {grandfather});  // the root fathers his own grandfather
  b.Family(-1, mother, {mother});         // and his mother is her own mother
  const Ascendance a = BuildAscendance(b.tree, root);
  EXPECT_EQ(Listed(b.tree, a),
            (std::map<std::string, std::string>{
                {"1", "Root"}, {"2", "Father"}, {"3", "Mother"}, {"4", "Grandfather"}}));
  EXPECT_EQ(a.generations.size(), 3u);
  EXPECT_EQ(AscendanceParent(b.tree, a, grandfather, 0), -1);
  EXPECT_EQ(AscendanceParent(b.tree, a, grandfather, 1), -1);  // the father, cut too
  EXPECT_EQ(AscendanceParent(b.tree, a, father, 0), grandfather);
}

TEST(Ascendance, NoRootNoAncestors) {
  testtree::Builder b;
  b.Person("Someone /S/");
  b.tree.persons[0].number = 0;
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  EXPECT_TRUE(site.ascendance.entries.empty());
  EXPECT_NE(AscendancePage(site).find("pas de personne de référence"), std::string::npos);
}

TEST(DecimalNumbers, DoublingSumsAndShares) {
  const struct {
    const char* n;
    int plus;
    const char* doubled;
  } doubles[] = {{"1", 0, "2"},    {"1", 1, "3"},
                 {"5", 0, "10"},   {"49", 1, "99"},
                 {"99", 1, "199"}, {"9223372036854775807", 1, "18446744073709551615"}};
  for (const auto& d : doubles) EXPECT_EQ(DoubledPlus(d.n, d.plus), d.doubled) << d.n;
  EXPECT_EQ(DecimalSum("999", "1"), "1000");
  EXPECT_EQ(DecimalSum("0", "0"), "0");
  EXPECT_EQ(DecimalSum("18446744073709551615", "1"), "18446744073709551616");
  EXPECT_EQ(PerMilleOfPowerOfTwo("3", 2), 750);
  EXPECT_EQ(PerMilleOfPowerOfTwo("1", 3), 125);
  EXPECT_EQ(PerMilleOfPowerOfTwo("0", 10), 0);
  // Beyond 64 bits, by logarithms: 3 * 2^98 of 2^100.
  std::string three_quarters = "3";
  for (int i = 0; i < 98; ++i) three_quarters = DoubledPlus(three_quarters, 0);
  EXPECT_EQ(PerMilleOfPowerOfTwo(three_quarters, 100), 750);
  EXPECT_EQ(PerMilleOfPowerOfTwo("1", 100), 0);
}

}  // namespace
