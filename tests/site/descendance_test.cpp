// The descendants of the root's patrilineal ancestor in d'Aboville numbering: children by birth
// across the families, cousins who married (their child listed once with its branch, the second
// time as a link to the first), cycles cut, a chain of 10,000 generations that no recursion could
// walk, and the pages that list them.
#include "site/descendance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/descendance_page.h"
#include "site/tree_site_model.h"
#include "tests/support/html_matches.h"
#include "tests/support/tree_fixture.h"

namespace {

const CivilDate kToday{2025, 6, 15};

// "1.2.1 Denis" for each entry, "=1.1.1.1" after a repeat.
std::vector<std::string> Numbered(const TreeSite& site, const Descendance& d) {
  std::vector<std::string> lines;
  for (size_t i = 0; i < d.entries.size(); ++i) {
    const DescendantEntry& e = d.entries[i];
    lines.push_back(DabovilleNumber(d, static_cast<int>(i)) + " " +
                    site.tree->persons[e.person].names[0].given +
                    (e.first >= 0 ? "=" + DabovilleNumber(d, e.first) : ""));
  }
  return lines;
}

// Kevin (the root) is the child of the cousins Denis and Emma, grandchildren of Théodore.
struct CousinsTree {
  testtree::Builder b;
  int kevin, denis, emma, albert, berthe, claude, theodore, wilma, wanda;
  CousinsTree() {
    kevin = b.Person("Kevin /T/", 'M');
    denis = b.Person("Denis /T/", 'M');
    emma = b.Person("Emma /B/", 'F');
    albert = b.Person("Albert /T/", 'M');
    berthe = b.Person("Berthe /T/", 'F');
    claude = b.Person("Claude /T/", 'M');
    theodore = b.Person("Théodore /T/", 'M');
    wilma = b.Person("Wilma /W/", 'F');
    wanda = b.Person("Wanda /V/", 'F');
    b.Born(theodore, 1790);
    b.Born(albert, 1820);
    b.Born(berthe, 1815);  // born before Albert, listed after him in the file
    b.Born(claude, 1830);
    b.Family(theodore, wilma, {albert, berthe});
    b.Family(theodore, wanda, {claude});
    b.Family(albert, -1, {denis});
    b.Family(-1, berthe, {emma});
    b.Family(denis, emma, {kevin});
  }
};

TEST(Descendance, ChildrenByBirthAndTheChildOfCousinsListedOnce) {
  CousinsTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  EXPECT_EQ(PatrilinealAncestor(t.b.tree, t.kevin), t.theodore);
  const Descendance d = BuildDescendance(site, t.theodore);
  EXPECT_EQ(Numbered(site, d),
            (std::vector<std::string>{"1 Théodore", "1.1 Berthe", "1.1.1 Emma", "1.1.1.1 Kevin",
                                      "1.2 Albert", "1.2.1 Denis", "1.2.1.1 Kevin=1.1.1.1",
                                      "1.3 Claude"}));
  const std::string page = DescendancePage(site, d, 0);
  for (const std::string& text : {
           std::string("<li id=\"d1.2.1.1\" class=\"g4 implexe\"><span class=\"numero\">1.2.1.1"
                       "</span> "),
           std::string("déjà cité : voir le <a href=\"#d1.1.1.1\">n° 1.1.1.1</a>"),
           std::string("<li id=\"d1.1.1\" class=\"g3\"><span class=\"numero\">1.1.1</span> "),
           std::string("— époux : <a href=\""),  // Emma's husband Denis
           std::string("— épouse : <a href=\""),
           std::string("6 descendants sur 3 générations."),
       })
    EXPECT_NE(page.find(text), std::string::npos) << text;
  // Théodore's two wives.
  EXPECT_EQ(testsite::Matches(page.substr(0, page.find("id=\"d1.1\"")),
                              "épouse : <a href=\"[^\"]*\"><bdi>([^<]*)</bdi>"),
            (std::vector<std::string>{"Wilma W", "Wanda V"}));
}

TEST(Descendance, ACycleOfFathersIsCutWhereItCloses) {
  testtree::Builder b;
  const int x = b.Person("Xavier /X/", 'M'), y = b.Person("Yves /X/", 'M');
  b.Family(x, -1, {y});
  b.Family(y, -1, {x});
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  EXPECT_EQ(PatrilinealAncestor(b.tree, x), y);
  EXPECT_EQ(Numbered(site, BuildDescendance(site, y)),
            (std::vector<std::string>{"1 Yves", "1.1 Xavier"}));
  EXPECT_EQ(PatrilinealAncestor(b.tree, -1), -1);
}

TEST(Descendance, AChainOfTenThousandGenerations) {
  testtree::Builder b;
  int father = b.Person("P /R/", 'M');
  const int top = father;
  for (int g = 2; g <= 10000; ++g) {
    const int son = b.Person("P /R/", 'M');
    b.Family(father, -1, {son});
    father = son;
  }
  b.tree.persons[0].number = 0;
  b.tree.persons.back().number = 1;  // the root is the last of the line
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  EXPECT_EQ(PatrilinealAncestor(b.tree, site.root), top);
  const Descendance d = BuildDescendance(site, top);
  ASSERT_EQ(d.entries.size(), 10000u);
  EXPECT_EQ(d.entries.back().generation, 10000);
  EXPECT_EQ(DabovilleNumber(d, 9999).size(), 19999u);
}

// More than a page: the pages link to each other, and a repeat on a later page links back to
// the first page's anchor.
TEST(Descendance, PagesOfFiveHundredEntriesLinkToEachOther) {
  testtree::Builder b;
  const int top = b.Person("Top /T/", 'M');
  std::vector<int> children;
  for (int k = 0; k < 600; ++k) children.push_back(b.Person("Child /T/", k == 0 ? 'F' : 'M'));
  b.Family(top, -1, children);
  const int grandchild = b.Person("Grandchild /T/", 'M');
  b.Family(children[599], children[0], {grandchild});  // 1.600 and 1.1
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  const Descendance d = BuildDescendance(site, top);
  ASSERT_EQ(DescendancePageCount(d), 2);
  const std::string second = DescendancePage(site, d, 1);
  EXPECT_NE(second.find("<h1>Descendance de <bdi>Top T</bdi> (page 2)</h1>"), std::string::npos);
  EXPECT_NE(second.find("voir le <a href=\"../descendance.html#d1.1.1\">n° 1.1.1</a>"),
            std::string::npos);
  EXPECT_NE(second.find("<a href=\"../descendance.html\">1</a>"), std::string::npos);
  EXPECT_NE(DescendancePage(site, d, 0).find("<a href=\"descendance/page-2.html\">2</a>"),
            std::string::npos);
}

}  // namespace
