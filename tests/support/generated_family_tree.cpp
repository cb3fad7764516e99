/*
 * Simulates families forward in time with a seeded random engine until the tree holds the wanted
 * number of persons. Generator draws persons and adds them through its Builder.
 * GeneratedFamilyTree keeps a queue of couples: it gives the front couple a family, a marriage and
 * children, and queues the children who marry. When the queue runs dry, a new founding couple
 * starts another line. The draws share one engine, so adding, dropping or moving one changes what
 * is drawn after it.
 */
#include "tests/support/generated_family_tree.h"

#include <algorithm>
#include <random>
#include <string>

#include "tests/support/tree_fixture.h"

namespace testtree {
namespace {

// Men's names stand at even indices and women's at odd ones; NewPerson counts on this.
const char* const kGiven[] = {"Jean",      "Marie",   "Pierre",  "Anne",      "Jacques",
                              "Françoise", "Louis",   "Hélène",  "François",  "Geneviève",
                              "Nicolas",   "Élise",   "Antoine", "Madeleine", "Joseph",
                              "Catherine", "Étienne", "Louise",  "Guillaume", "Thérèse"};
const char* const kStems[] = {"Le",  "Du",  "Mar", "Ber", "Gar", "Mor", "Ro",  "Fau", "Lam", "Bon",
                              "Gir", "Mer", "Che", "Dé",  "Bé",  "Pe",  "Ri",  "Ca",  "Va",  "Tho",
                              "Lef", "Bla", "Gui", "Mi",  "Sau", "Ar",  "Co",  "Jo",  "Po",  "Bru",
                              "Fer", "Gau", "Hu",  "La",  "Ma",  "Ni",  "Pa",  "Re",  "Sa",  "Vi",
                              "Dau", "Es",  "Fon", "Gré", "Hé",  "Ja",  "Ker", "Lo",  "Mon", "Ol"};
const char* const kEnds[] = {"vre",   "bois", "tin",  "nard",  "nier",   "eau",   "ux",   "re",
                             "bert",  "net",  "aud",  "cier",  "valier", "rand",  "ché",  "tit",
                             "chard", "ron",  "let",  "mas",   "nel",    "court", "mont", "vin",
                             "ger",   "quet", "dieu", "lin",   "thier",  "geot",  "rin",  "zin",
                             "lard",  "det",  "jean", "ville", "feuil",  "main",  "roy",  "sart"};
const char* const kPlaces[] = {"Rouen",  "Le Havre", "Évreux",   "Lyon",      "Paris",   "Caen",
                               "Dieppe", "Bolbec",   "Fécamp",   "Yvetot",    "Elbeuf",  "Lisieux",
                               "Bayeux", "Vernon",   "Louviers", "Granville", "Alençon", "Dreux"};
const char* const kDepartments[] = {"Seine-Maritime", "Eure", "Calvados",
                                    "Manche",         "Orne", "Rhône"};
const char* const kOccupations[] = {"cultivateur", "tisserand",   "journalier",  "tonnelier",
                                    "marchand",    "charpentier", "instituteur", "meunier"};

struct Generator {
  Builder b;
  std::mt19937 random{20240611};
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  std::string Surname() {
    // A few surnames carried by many, the rest spread thin.
    const int n = Uniform(0, 99) < 30 ? Uniform(0, 9) : Uniform(0, 49 * 40 - 1);
    // n % 50 picks the stem and n / 50 the ending, so 123 gives Mi + tin. The common draws are
    // below 10 and so share the first ending.
    return std::string(kStems[n % 50]) + kEnds[(n / 50) % 40];
  }

  tree::Date DateIn(int year) {
    // One date in twenty is approximate, one in twenty has only its year, and the rest are full,
    // with days up to 28 to fit every month.
    const int kind = Uniform(0, 19);
    if (kind == 0) return Day(year, 0, 0, tree::DateModifier::kAbout);
    if (kind == 1) return Day(year);
    return Day(year, Uniform(1, 12), Uniform(1, 28));
  }

  std::string Place() {
    const int p = Uniform(0, 17);
    // The department follows from the town's index, so a town comes with the same one each time.
    return std::string(kPlaces[p]) + ", " + kDepartments[p % 6] + ", France";
  }

  int NewPerson(const std::string& surname, char sex, int year) {
    const std::string given = kGiven[(sex == 'M' ? 0 : 1) + 2 * Uniform(0, 9)];
    const int p = b.Person(given + " /" + surname + "/", sex);
    tree::Person& person = b.tree.persons[p];
    // The product is 64-bit because it passes the int range from p = 2141 on.
    if (p % 2 == 0) person.uid = "UID" + std::to_string(1000003LL * (p + 7));
    b.Event(p, "BIRT", DateIn(year), Place());
    if (Uniform(0, 4) == 0) b.Event(p, "OCCU", Day(year + 25)).value = kOccupations[Uniform(0, 7)];
    // Death is drawn 1 to 90 years after birth. It is left out from 2024 on, and for about one
    // earlier death in ten, so a missing death does not mean a living person.
    const int death = year + Uniform(1, 90);
    if (death < 2024 && Uniform(0, 9) != 0) b.Event(p, "DEAT", DateIn(death), Place());
    if (Uniform(0, 9) == 0)
      person.notes.push_back(
          b.Note("Fiche relevée dans les registres paroissiaux ; l'acte porte en marge la "
                 "mention d'une rectification.\nVu aux archives départementales."));
    // events[0] is the birth, added first above. The source index, 0 to 49, relies on the 50
    // sources that GeneratedFamilyTree creates before the first person.
    if (Uniform(0, 2) == 0)
      person.events[0].citations.push_back(
          tree::Citation{Uniform(0, 49), "f° " + std::to_string(Uniform(1, 300)), "", "2", {}});
    return p;
  }
};

}  // namespace

tree::FamilyTree GeneratedFamilyTree(int persons) {
  Generator g;
  for (int s = 0; s < 50; ++s)
    g.b.Source("Registres de " + std::string(kPlaces[s % 18]) + " " + std::to_string(s));
  // Couples waiting for their children, oldest first.
  struct Couple {
    int husband, wife, year;
  };
  std::vector<Couple> couples;
  size_t next = 0;
  // A founding couple adds two persons after this one check, so the tree can end with one person
  // more than asked.
  while (static_cast<int>(g.b.tree.persons.size()) < persons) {
    if (next == couples.size()) {  // a new founding couple
      const int year = g.Uniform(1700, 1760);
      const int h = g.NewPerson(g.Surname(), 'M', year);
      const int w = g.NewPerson(g.Surname(), 'F', year + g.Uniform(-5, 5));
      couples.push_back(Couple{h, w, year});
    }
    // A copy, because the push_back below may move the vector's elements while c is still in use.
    const Couple c = couples[next++];
    const int family = g.b.Family(c.husband, c.wife);
    g.b.FamilyEvent(family, "MARR", Day(c.year + g.Uniform(18, 30)), g.Place());
    const int children = g.Uniform(2, 5);
    // Also a copy: NewPerson adds to persons while the name is still needed.
    const std::string surname = g.b.tree.persons[c.husband].names[0].surname;
    for (int k = 0; k < children && static_cast<int>(g.b.tree.persons.size()) < persons; ++k) {
      const int year = c.year + g.Uniform(20, 40);
      // The first birth drawn past 2020 ends this couple's children. This is how a line dies out
      // and the queue can run empty.
      if (year > 2020) break;
      const char sex = g.Uniform(0, 1) == 0 ? 'M' : 'F';
      const int child = g.NewPerson(surname, sex, year);
      g.b.tree.families[family].children.push_back(tree::Child{child, ""});
      g.b.tree.persons[child].parent_families.push_back(family);
      // Seven children in ten marry while there is room. A family is made only when its couple's
      // turn comes, so couples still queued at the end have none.
      if (g.Uniform(0, 9) < 7 && static_cast<int>(g.b.tree.persons.size()) < persons) {
        const int spouse =
            g.NewPerson(g.Surname(), sex == 'M' ? 'F' : 'M', year + g.Uniform(-5, 5));
        // The year kept is the child's own, for a daughter too, and the births of the next
        // generation are counted from it.
        couples.push_back(sex == 'M' ? Couple{child, spouse, year} : Couple{spouse, child, year});
      }
    }
  }
  g.b.tree.header.title = "Arbre généré de " + std::to_string(persons) + " personnes";
  // A member of a local object is not moved on return by itself; without std::move the whole tree
  // would be copied.
  return std::move(g.b.tree);
}

}  // namespace testtree
