/*
 * Builds the tree by direct assignment and without randomness, computing dates, names and links
 * from the person's or couple's index. Places and the source come first, then a loop over persons
 * and one over families. Links are plain indices into the tree's own lists, so the order in which
 * entries are stored must match the arithmetic. The person loop already adds children to the
 * families, before the family loop fills in the rest.
 */
#include "tests/support/generated_tree.h"

#include <string>

namespace testtree {

using namespace tree;

namespace {

const char* const kGiven[] = {"Jean",  "Marie",  "Pierre",   "Anne",      "Jacques", "Françoise",
                              "Louis", "Hélène", "François", "Geneviève", "Nicolas", "Élise"};
const char* const kSurnames[] = {"Lefèvre", "Dubois", "Moreau", "Garnier", "Mercier", "Faure",
                                 "Bénard",  "Giraud", "Bonnet", "Lambert", "Robin",   "Dumont"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr int kPlaces = 1000;

// The text and the parsed fields must agree, so both come from the same numbers: i = 30 gives day
// 3 and month 7, written as 3 JUL.
Date DayOf(int i, int year, DateModifier modifier) {
  Date d;
  const int day = 1 + i % 28, month = 1 + i % 12;
  d.text = std::string(modifier == DateModifier::kAbout ? "ABT " : "") + std::to_string(day) + " " +
           kMonths[month - 1] + " " + std::to_string(year);
  d.understood = true;
  d.modifier = modifier;
  d.first = d.first_gregorian = {day, month, year};
  // Dates still sort correctly with 30-day months: 28 December adds 388 days, and 1 January of the
  // next year adds 365 + 31 = 396.
  d.sort_day = 2299161 + (year - 1583) * 365 + month * 30 + day;  // near enough for a bench
  return d;
}

Event EventOf(const char* tag, Date date, int place) {
  Event e;
  e.tag = tag;
  e.date = std::move(date);
  e.place = place;
  return e;
}

}  // namespace

FamilyTree GeneratedTree(int persons) {
  FamilyTree t;
  t.header = {"Arbre généré", "Générateur 1.0", "5.5.1", "UTF-8", "French", "arbre.ged", "/tmp"};
  for (int p = 0; p < kPlaces; ++p) {
    const std::string town = "Commune " + std::to_string(p);
    t.places.push_back({town + ", Seine-Maritime, Normandie, France",
                        {town, "Seine-Maritime", "Normandie", "France"}});
  }
  Source registers;
  registers.xref = "@S1@";
  registers.title = "Registres paroissiaux";
  t.sources.push_back(registers);

  const int couples = persons / 2;
  // Whole couples only: a request for 7 gives 3 couples and 6 persons. Sizing both lists first
  // lets the loop reach a parent family by index.
  t.persons.resize(static_cast<size_t>(2 * couples));
  t.families.resize(static_cast<size_t>(couples));
  t.notes.reserve(t.persons.size());
  for (int p = 0; p < 2 * couples; ++p) {
    const int c = p / 2;
    const int year = 1950 - 25 * (31 - __builtin_clz(static_cast<unsigned>(c) + 1));
    const std::string id = std::to_string(p);
    const std::string given = kGiven[p % 12], surname = kSurnames[(p / 3) % 12];
    Person& person = t.persons[static_cast<size_t>(p)];
    person.xref = "@I" + id + "@";
    person.uid = std::to_string(1000000007LL * (p + 1));
    // Numbers run from 1 to 32767; persons from index 32767 on get 0.
    person.number = p < 32767 ? p + 1 : 0;
    person.record_surname = surname;
    person.record_given = given;
    person.sex = p % 2 == 0 ? 'M' : 'F';
    PersonName name;
    name.full = given + " /" + surname + "/";
    name.given = given;
    name.surname = surname;
    PersonName married = name;
    married.type = "married";
    person.names = {name, married};
    // The occupation must stay fourth, because its value is set through events[3] below.
    person.events = {
        EventOf("BIRT", DayOf(p, year, DateModifier::kNone), p % kPlaces),
        EventOf("BAPM", DayOf(p + 1, year, DateModifier::kNone), p % kPlaces),
        EventOf("DEAT", DayOf(p, year + 70, DateModifier::kAbout), (p + 1) % kPlaces),
        EventOf("OCCU", Date(), -1),
    };
    person.events[3].value = "Cultivateur";
    person.spouse_families = {c};
    if (p % 2 == 0 && c > 0) {
      // Husbands of couples 3 and 4 become children of couple 1. The result is below c, so it is a
      // valid family index.
      const int parents = (c - 1) / 2;
      person.parent_families = {parents};
      t.families[static_cast<size_t>(parents)].children.push_back({p, "birth"});
    }
    // One note for each person, added in person order, which makes p the index of that person's
    // note.
    t.notes.push_back(
        {"", "Fiche saisie d'après les registres paroissiaux, vue " + id + ", acte en marge."});
    person.notes = {p};
    Citation citation;
    citation.source = 0;
    citation.page = "folio " + id;
    person.citations = {citation};
    person.line = 1 + 20L * p;
  }
  for (int c = 0; c < couples; ++c) {
    // Filled field by field through a reference: assigning a new Family would drop the children
    // added above.
    Family& family = t.families[static_cast<size_t>(c)];
    family.xref = "@F" + std::to_string(c) + "@";
    family.number = c < 32767 ? c + 1 : 0;
    family.husband = 2 * c;
    family.wife = 2 * c + 1;
    family.events = {EventOf("MARR", DayOf(c, 1900, DateModifier::kNone), c % kPlaces)};
    family.line = 1 + 20L * (2 * couples) + 8L * c;
  }
  return t;
}

}  // namespace testtree
