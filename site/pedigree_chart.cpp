// The pages' own texts are French, written here in UTF-8.
#include "site/pedigree_chart.h"

#include "site/kinship.h"
#include "site/person_link.h"

namespace {

// The kinship of each place, by Sosa number.
const char* const kPlaceNames[kPedigreePlaces + 1] = {
    "",
    "",
    "Père",
    "Mère",
    "Grand-père paternel",
    "Grand-mère paternelle",
    "Grand-père maternel",
    "Grand-mère maternelle",
    "Arrière-grand-père",
    "Arrière-grand-mère",
    "Arrière-grand-père",
    "Arrière-grand-mère",
    "Arrière-grand-père",
    "Arrière-grand-mère",
    "Arrière-grand-père",
    "Arrière-grand-mère",
};

}  // namespace

// Fills the places in rising order, so a child's place is settled before its parents are looked
// up. Each result is an index into tree.persons or -1.
PedigreePlaces PedigreeOf(const tree::FamilyTree& tree, int person) {
  PedigreePlaces places;
  for (int& p : places.person) p = -1;
  places.person[1] = person;
  for (int n = 2; n <= kPedigreePlaces; ++n) {
    // Halving a Sosa number gives the child's: places 6 and 7 are the parents of place 3. An empty
    // child place leaves both places above it at -1.
    const int child = places.person[n / 2];
    if (child < 0) continue;
    const FatherAndMother parents = BirthParentsOf(tree, child);
    const int parent = n % 2 == 0 ? parents.father : parents.mother;
    bool on_way = false;
    // Checks only the line down to the person, for n = 12 places 6, 3 and 1. An ancestor reached
    // by two separate lines, as when cousins marry, therefore still appears in both.
    for (int down = n / 2; down >= 1; down /= 2) on_way = on_way || places.person[down] == parent;
    places.person[n] = on_way ? -1 : parent;
  }
  return places;
}

std::string PedigreeChart(const TreeSite& site, int person) {
  const PedigreePlaces places = PedigreeOf(*site.tree, person);
  // Testing the two parents is enough, since a higher place can be filled only through one of
  // them.
  if (places.person[2] < 0 && places.person[3] < 0) return "";
  const std::string& path = site.persons[person].page;
  std::string html =
      "<section aria-labelledby=\"arbre\">\n<h2 id=\"arbre\">Arbre d'ascendance</h2>\n"
      "<div class=\"arbre-cadre\">\n<ol class=\"arbre\">\n<li class=\"s1\" aria-current=\"page\">"
      "<bdi>" +
      NameHtml(site, person) + "</bdi>";
  const std::string years = YearsText(site, person);
  if (!years.empty()) html += " <span class=\"annees\">" + years + "</span>";
  html += "</li>\n";
  for (int n = 2; n <= kPedigreePlaces; ++n) {
    const int p = places.person[n];
    const bool woman = n % 2 == 1;
    html += "<li class=\"s" + std::to_string(n) + (p < 0 ? " vide" : "") +
            "\"><span class=\"lien\">" + kPlaceNames[n] + "</span> ";
    // The gender of the word for an unknown ancestor follows from the place, odd numbers from 3
    // being mothers.
    html += p >= 0 ? PersonLink(site, p, path) : woman ? "inconnue" : "inconnu";
    html += "</li>\n";
  }
  return html + "</ol>\n</div>\n</section>\n";
}
