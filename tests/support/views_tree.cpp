/*
 * Fills a Builder with an ancestor tree whose names, dates and towns are mostly computed from the
 * Sosa number n, so it is the same on each run. One loop creates the persons from the child
 * upwards; a second joins them into families and reads the births that the first has stored.
 */
#include "tests/support/views_tree.h"

#include <string>

namespace testtree {
namespace {

const char* const kMen[] = {"Jacques", "Pierre",    "Louis",         "François",
                            "Nicolas", "Guillaume", "Jean-Baptiste", "Antoine"};
const char* const kWomen[] = {"Marie",     "Anne",      "Françoise",     "Geneviève",
                              "Madeleine", "Catherine", "Marie-Thérèse", "Élisabeth"};
const char* const kSurnames[] = {"DUBOIS",  "MARTIN",  "GARNIER",        "ROUSSEL",
                                 "LECOMTE", "BOURDON", "de La Fontaine", "VAN DER MEULEN"};
const char* const kTowns[] = {"Rouen", "Bolbec", "Fécamp", "Yvetot", "Dieppe", "Elbeuf"};

std::string Town(int n) {
  return std::string(kTowns[n % 6]) + ", Seine-Maritime, Normandie, France";
}

}  // namespace

ViewsTree::ViewsTree() {
  for (int& s : sosa) s = -1;
  etienne = b.Person("Étienne /LEFEBVRE/", 'M');
  sosa[1] = etienne;
  b.Event(etienne, "BIRT", Day(1900, 3, 14), Town(0));
  b.Event(etienne, "DEAT", Day(1970, 11, 2), Town(1));
  tree::Media portrait;
  portrait.file = "portrait.png";
  b.tree.media.push_back(portrait);
  b.tree.persons[etienne].media.push_back(0);
  for (int n = 2; n < 64; ++n) {
    const int generation = n < 4 ? 2 : n < 8 ? 3 : n < 16 ? 4 : n < 32 ? 5 : 6;
    // An empty child leaves its parents empty too: skipping 12 and 13 also empties 24 to 27 and 48
    // to 55.
    if (sosa[n / 2] < 0 || n == 12 || n == 13) continue;  // 12 and 13 are 8 and 9
    // 19 is the first to drop out, and takes 38 and 39 with it.
    if (n % 7 == 5 && generation >= 5) continue;          // a few places unknown
    const bool man = n % 2 == 0;
    const std::string surname =
        n == 2 || n == 4 || n == 8 || n == 16 || n == 32 ? "LEFEBVRE" : kSurnames[(n * 5) % 8];
    const std::string given = man ? kMen[n % 8] : kWomen[n % 8];
    const int p = b.Person(given + " /" + surname + "/", man ? 'M' : 'F');
    sosa[n] = p;
    // Twenty-eight years a generation: Sosa 2 is born in 1900 - 28 + 2 = 1874.
    const int born = 1900 - 28 * (generation - 1) + n % 5;
    // The day is at most 27, so it exists in any month.
    b.Event(p, "BIRT", Day(born, 1 + n % 12, 1 + n % 27), Town(n));
    b.Event(p, "DEAT", Day(born + 55 + n % 30, 1 + (n * 7) % 12, 1 + n % 25), Town(n + 1));
  }
  // The families, from the children up: Sosa n is the child of 2n and 2n + 1.
  const auto person_at = [&](int n) { return n == 12 || n == 13 ? sosa[n - 4] : sosa[n]; };
  for (int n = 1; n < 32; ++n) {
    if (person_at(n) < 0 || n == 6) continue;  // 6 has the parents of 4
    const int father = person_at(2 * n), mother = person_at(2 * n + 1);
    // 12 and 13 end here: their parents, 24 to 27, are empty, so the couple is given its own
    // parents once, at 8 and 9.
    if (father < 0 && mother < 0) continue;
    std::vector<int> children = {person_at(n)};
    if (n == 4) children.push_back(sosa[6]);  // Jacques's father and Marie's father are brothers
    const int f = b.Family(father, mother, children);
    // events[0] is the birth, added before the death: for Sosa 1, born in 1900, the marriage falls
    // in 1899.
    b.FamilyEvent(f, "MARR", Day(b.tree.persons[person_at(n)].events[0].date.first.year - 1),
                  Town(n + 2));
  }
  etiennette = b.Person("Étiennette /ROUX/", 'F');
  b.Event(etiennette, "BIRT", Day(1990, 5, 6), "Lyon, Rhône, France");
  b.tree.header.title = "Famille Lefebvre";
}

}  // namespace testtree
