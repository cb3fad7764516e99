// The places index: parts grouped with the largest first (France > Normandie > Seine-Maritime >
// Rouen), spellings that differ by case or accents one place, empty parts left out, each place's
// events by date with its counts, and nothing of a person shown by name only: their events are
// neither listed nor counted, and a place only they used is not there at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/place_index.h"
#include "site/place_pages.h"
#include "site/tree_site_model.h"
#include "tests/support/html_matches.h"
#include "tests/support/tree_fixture.h"

namespace {

using testtree::Day;

// A fixed day, so that who may be living does not change with the clock.
const CivilDate kToday{2025, 6, 15};

// A couple and their son who lived in the nineteenth century, and beside them a second couple
// whose wife was born in 1990. The events of the first household feed the counts below; those of
// the second have to stay out unless all is shown.
struct PlacesTree {
  testtree::Builder b;
  int pierre, marie, luc, camille, hidden_spouse;
  PlacesTree() {
    const std::string rouen = "Rouen, Seine-Maritime, Normandie, France";
    pierre = b.Person("Pierre /DURAND/", 'M');
    marie = b.Person("Marie /LEROY/", 'F');
    luc = b.Person("Luc /DURAND/", 'M');
    camille = b.Person("Camille /DURAND/", 'F');  // born 1990: may be living
    hidden_spouse = b.Person("Noé /BLANC/", 'M');
    b.Event(pierre, "BIRT", Day(1850, 3, 3), rouen);
    b.Event(pierre, "DEAT", Day(1900, 5, 1), "Évreux, Eure, Normandie, France");
    b.Event(marie, "CHR", Day(1849, 7, 14), rouen);
    // A year alone, with a spelling that lacks the accent and has a capitalised department. It has
    // to join the same node as the two deaths written "Évreux, Eure".
    b.Event(marie, "BURI", Day(1910), "Evreux, EURE, Normandie, France");
    b.Event(luc, "BIRT", {}, rouen);  // no date: last
    b.Event(luc, "DEAT", Day(1880), "Évreux, Eure, Normandie, France");
    // Event hands back the event it added, so the text can be set on it directly. "tisserand" is
    // looked for again in the page test, where it must not appear.
    b.Event(luc, "OCCU", Day(1870), "Paris, France").value = "tisserand";  // not of the five
    b.Event(camille, "BIRT", Day(1990, 5, 6), "Lyon, Rhône, France");
    const int f = b.Family(pierre, marie, {luc});
    // With the empty part dropped, this Rouen lies directly under Normandie at depth 2, a
    // different node from the Rouen of Seine-Maritime at depth 3.
    b.FamilyEvent(f, "MARR", Day(1875, 6, 1), "Rouen, , Normandie, France");
    const int g = b.Family(hidden_spouse, camille);
    b.FamilyEvent(g, "MARR", Day(2015), "Marseille, Bouches-du-Rhône, France");
  }
};

// Each place as "depth name (total)", depth first in order.
std::vector<std::string> Outline(const PlaceIndex& index) {
  std::vector<std::string> lines;
  // The stack gives back the last one in first, so roots here and children below go in reversed to
  // come out in the order of the index.
  std::vector<int> stack(index.roots.rbegin(), index.roots.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    const PlaceNode& node = index.nodes[n];
    lines.push_back(std::to_string(node.depth) + " " + node.shown + " (" +
                    std::to_string(node.total) + ")");
    stack.insert(stack.end(), node.children.rbegin(), node.children.rend());
  }
  return lines;
}

// The depth is needed because the same name can stand at two levels, as Rouen does. The pointer
// leads into the index, which has to outlive it; nullptr means no such node.
const PlaceNode* Find(const PlaceIndex& index, const std::string& shown, int depth) {
  for (const PlaceNode& node : index.nodes)
    if (node.shown == shown && node.depth == depth) return &node;
  return nullptr;
}

TEST(Places, GroupedLargestFirstAndSortedWithOnlyTheEventsShown) {
  PlacesTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  const PlaceIndex index = BuildPlaceIndex(site);
  // A total takes in the places below: 3 in Évreux, 1 in Rouen under Normandie and 3 in Rouen
  // under Seine-Maritime make 7 for Normandie and for France.
  EXPECT_EQ(Outline(index), (std::vector<std::string>{
                                "0 France (7)",
                                "1 Normandie (7)",
                                "2 Eure (3)",
                                "3 Évreux (3)",  // and "Evreux, EURE": one place
                                "2 Rouen (1)",   // "Rouen, , Normandie": the empty part left out
                                "2 Seine-Maritime (3)",
                                "3 Rouen (3)",
                            }));
  EXPECT_EQ(index.places_used, 4);
  const PlaceNode* rouen = Find(index, "Rouen", 3);
  ASSERT_NE(rouen, nullptr);
  std::vector<int> who;
  for (const PlaceEvent& e : rouen->events) who.push_back(e.person);
  EXPECT_EQ(who, (std::vector<int>{t.marie, t.pierre, t.luc}));  // 1849, 1850, no date
  // The array is indexed by the kind's number. The births are those of pierre and luc, and marie's
  // CHR is counted as the baptism.
  EXPECT_EQ(rouen->by_kind[static_cast<int>(PlaceEventKind::kBirth)], 2);
  EXPECT_EQ(rouen->by_kind[static_cast<int>(PlaceEventKind::kBaptism)], 1);
  // --tout shows Camille's birth and her marriage.
  const PlaceIndex all = BuildPlaceIndex(BuildTreeSite(t.b.tree, kToday, true));
  EXPECT_NE(Find(all, "Lyon", 2), nullptr);
  EXPECT_NE(Find(all, "Marseille", 2), nullptr);
  // The 7 from before, the birth in Lyon and the marriage in Marseille. The occupation in Paris is
  // still not counted, even with all shown.
  EXPECT_EQ(Find(all, "France", 0)->total, 9);
}

TEST(Places, ThePagesListThePlacesAndTheirEvents) {
  PlacesTree t;
  const TreeSite site = BuildTreeSite(t.b.tree, kToday, false);
  const PlaceIndex index = BuildPlaceIndex(site);
  const std::string list = PlacesIndexPage(site, index);
  // The pattern takes names that are a link followed by a count; on this page the two upper levels
  // have that form.
  EXPECT_EQ(testsite::Matches(list, "<bdi>([^<]*)</bdi></a> <span class=\"compte\">"),
            (std::vector<std::string>{"France", "Normandie"}));
  EXPECT_NE(list.find("4 lieux du fichier."), std::string::npos);
  int rouen = -1;
  // The page functions take the node's number, where Find gives a pointer, so the number is
  // searched for here.
  for (size_t n = 0; n < index.nodes.size(); ++n)
    if (index.nodes[n].shown == "Rouen" && index.nodes[n].depth == 3) rouen = static_cast<int>(n);
  ASSERT_GE(rouen, 0);
  const std::string page = PlacePageHtml(site, index, rouen, 0);
  EXPECT_EQ(PlacePage(index.nodes[rouen], 0).rfind("lieux/", 0), 0u);
  EXPECT_NE(page.find("<h1><bdi>Rouen</bdi></h1>\n<p class=\"compte\">3 événements : 2 "
                      "naissances, 1 baptême.</p>"),
            std::string::npos);
  EXPECT_EQ(testsite::Matches(page, "<tr><td>([^<]*)</td><td>"),
            (std::vector<std::string>{"14 juillet 1849", "3 mars 1850", "date inconnue"}));
  // The links lead from the largest place down to the parent; the place itself is the heading and
  // not a link.
  EXPECT_EQ(testsite::Matches(page, "› <a href=\"[^\"]*\"><bdi>([^<]*)</bdi>"),
            (std::vector<std::string>{"France", "Normandie", "Seine-Maritime"}));
  // Looks through the first page of every node, not just Rouen's, since a hidden event could also
  // show up on the page of a larger place that contains it.
  for (size_t n = 0; n < index.nodes.size(); ++n) {
    const std::string html = PlacePageHtml(site, index, static_cast<int>(n), 0);
    for (const char* secret : {"Lyon", "Marseille", "Camille", "1990", "2015", "tisserand"})
      EXPECT_EQ(html.find(secret), std::string::npos) << secret << " on " << index.nodes[n].shown;
  }
}

TEST(Places, APlaceOfManyEventsTakesSeveralPages) {
  testtree::Builder b;
  // One more than fits on a page: 501 births make two pages, and the second is found to hold a
  // single row, so a page takes 500.
  for (int k = 0; k < 501; ++k) {
    const int p = b.Person("P /DURAND/", 'M');
    b.Event(p, "BIRT", Day(1800 + k % 50), "Bolbec, France");
    b.Died(p, 1890);
  }
  const TreeSite site = BuildTreeSite(b.tree, kToday, false);
  const PlaceIndex index = BuildPlaceIndex(site);
  const PlaceNode* bolbec = Find(index, "Bolbec", 1);
  ASSERT_NE(bolbec, nullptr);
  ASSERT_EQ(PlacePageCount(*bolbec), 2);
  // The distance from the start of the nodes is the node's number. This holds because bolbec
  // points into this same index.
  const int n = static_cast<int>(bolbec - index.nodes.data());
  EXPECT_EQ(testsite::Matches(PlacePageHtml(site, index, n, 1), "(<tr><td>)").size(), 1u);
  // The first 9 characters are "lieux/" and the three after it, so what is looked for is the last
  // part of the second page's name.
  EXPECT_NE(PlacePageHtml(site, index, n, 0).find(PlacePage(*bolbec, 1).substr(9)),
            std::string::npos);
}

}  // namespace
