/*
 * Builds one fixed FamilyTree by hand for tests to write, read back and compare. RichTree fills
 * the header, lets AddPlacesAndRecords set the shared lists, then adds four persons and two
 * families, with the Make helpers filling dates, citations and events. Records refer to each other
 * by their index in these vectors, or -1 for none, so the order of each list is part of the data:
 * Jean is person 0, Marie 1, the children 2 and 3. Tests expect exact row ids and texts from this
 * tree, so a change here reaches them.
 */
#include "tests/tree/rich_tree.h"

#include <string>

namespace testtree {

using namespace tree;

namespace {

// The Gregorian parts are made up, not converted: 14/2/1788 as first date gives 15/10/1799, so a
// field read from the wrong column shows as a difference. Month 0 stays 0, and % 12 keeps a month
// 13 in range, as 12 - 1 = 11.
Date MakeDate(std::string text, Calendar calendar, DateModifier modifier, DayMonthYear first,
              DayMonthYear second, int sort_day) {
  Date d;
  d.text = std::move(text);
  d.understood = true;
  d.calendar = calendar;
  d.modifier = modifier;
  d.first = first;
  d.second = second;
  // Distinct from the days in their own calendar, as a converted date would be.
  d.first_gregorian = {first.day + 1, first.month == 0 ? 0 : 12 - first.month % 12,
                       first.year + 11};
  d.second_gregorian = {second.day + 2, second.month == 0 ? 0 : 1, second.year + 12};
  d.sort_day = sort_day;
  return d;
}

// A source of -1 makes a citation of no source, with an empty quality; source 0 gets quality "1",
// source 1 gets "2".
Citation MakeCitation(int source, std::string page, std::vector<int> notes) {
  Citation c;
  c.source = source;
  c.page = std::move(page);
  c.text = "Texte cité : « " + c.page + " »";
  c.quality = source < 0 ? "" : std::to_string(source + 1);
  c.notes = std::move(notes);
  return c;
}

Event MakeEvent(std::string tag, Date date, int place) {
  Event e;
  e.tag = std::move(tag);
  e.date = std::move(date);
  e.place = place;
  return e;
}

// Persons, families and sources point into these lists by index, so an entry inserted anywhere but
// at the end shifts their links.
void AddPlacesAndRecords(FamilyTree& t) {
  t.places = {
      {"Bolbec, Seine-Maritime, Normandie, France",
       {"Bolbec", "Seine-Maritime", "Normandie", "France"}},
      {"Αθήνα, , Ελλάδα", {"Αθήνα", "", "Ελλάδα"}},
      {"Ville\x01\x1b[31m rouge", {}},
  };
  // The second note needs its explicit length: 5 bytes, the NUL, then 6 bytes because è takes two
  // in UTF-8, 12 in all. Built from the bare literal, the string would end at the NUL.
  t.notes = {
      {"@N1@", "Première ligne\nseconde ligne"},
      {"", std::string("avant\0après", 12)},
      {"@N3@", "<script>alert('x')</script> & <b>gras</b>"},
      {"@N4@", "Заметка на русском"},
  };
  Source registers;
  registers.xref = "@S1@";
  registers.title = "Registres paroissiaux de Bolbec";
  registers.author = "Curé Lemoine";
  registers.publication = "Archives départementales, 1788";
  registers.abbreviation = "RP Bolbec";
  registers.text = "Baptême de Jean Pierre";
  // Not in ascending order, so a reader that sorts the links or loses their positions is caught.
  registers.notes = {3, 0};
  Source census;
  census.xref = "@S2@";
  census.title = "人口普查 1851";
  census.author = "'; DROP TABLE source; --";
  census.publication = "\xff\xfe not UTF-8";
  census.abbreviation = "Census";
  census.text = "";
  t.sources = {registers, census};
  t.media = {
      {"@O1@", "photos/jean.jpg", "jpeg", "Jean vers 1850"},
      {"", "docs/acte \"mariage\".pdf", "pdf", "Acte de mariage 💍"},
  };
}

Person Jean() {
  Person p;
  p.xref = "@I1@";
  p.uid = "A1B2C3D4E5F6";
  p.number = 1;
  p.record_surname = "DURAND";
  p.record_given = "Jean Pierre";
  p.sex = 'M';
  PersonName birth;
  birth.full = "Dr Jean Pierre /de Durand/ Jr";
  birth.type = "birth";
  birth.given = "Jean Pierre";
  birth.surname = "Durand";
  birth.surname_prefix = "de";
  birth.name_prefix = "Dr";
  birth.suffix = "Jr";
  birth.nickname = "Jeannot";
  birth.citations = {MakeCitation(0, "folio 12", {1}), MakeCitation(-1, "acte en marge", {})};
  PersonName aka;
  aka.full = "Ζαν /Ντυράν/";
  aka.type = "aka";
  aka.given = "Ζαν";
  aka.surname = "Ντυράν";
  p.names = {birth, aka};

  Event birt = MakeEvent("BIRT",
                         MakeDate("ABT 14 FEB 1788", Calendar::kJulian, DateModifier::kAbout,
                                  {14, 2, 1788}, {}, 2374245),
                         0);
  birt.age = "0y";
  birt.restriction = "locked";
  birt.notes = {2};
  birt.citations = {MakeCitation(1, "page 3", {0, 2})};
  birt.media = {1};
  // Unlike the birth, this event gets its date without MakeDate: only the text and the phrase are
  // set, and understood keeps its default.
  Event deat;
  deat.tag = "DEAT";
  deat.date.text = "le jour de la Saint-Jean";
  deat.date.phrase = "la Saint-Jean";
  deat.cause = "fièvre";
  deat.place = 1;
  Event occu;
  occu.tag = "OCCU";
  occu.value = "Cultivateur";
  occu.type = "métier";
  p.events = {birt, deat, occu};
  p.spouse_families = {0, 1};
  p.notes = {0, 3};
  p.citations = {MakeCitation(0, "folio 1", {})};
  p.media = {0, 1};
  p.restriction = "confidential";
  p.line = 12;
  return p;
}

Person Marie() {
  Person p;
  p.xref = "@I2@";
  p.uid = "";
  // Zero counts as no number: the file test expects NULL in this row's number column.
  p.number = 0;
  p.record_surname = "'; DROP TABLE person; --";
  p.record_given = "Marie-Hélène";
  p.sex = 'F';
  PersonName name;
  name.full = "Marie-Hélène /'; DROP TABLE person; --/";
  name.given = "Marie-Hélène";
  name.surname = "'; DROP TABLE person; --";
  p.names = {name};
  p.events = {MakeEvent("BIRT",
                        MakeDate("FROM 1790 TO 1791", Calendar::kGregorian, DateModifier::kFromTo,
                                 {0, 0, 1790}, {0, 0, 1791}, 2374845),
                        0)};
  p.spouse_families = {0};
  p.line = 40;
  return p;
}

// Every calendar and every modifier, on the events of one child.
Person ChildWithEveryDate() {
  Person p;
  p.xref = "@I3@";
  p.uid = "uid-3";
  p.number = 3;
  p.record_surname = "DURAND";
  p.record_given = "Louis";
  p.sex = 'U';
  const Calendar calendars[] = {Calendar::kGregorian, Calendar::kJulian,
                                Calendar::kFrenchRepublican, Calendar::kHebrew, Calendar::kOther};
  // Eleven rounds, m = 0 to 10, so the five calendars each come round at least twice. At m = 10
  // the first date is 11/11/1810 and the second 12/11/1820.
  for (int m = 0; m <= static_cast<int>(DateModifier::kInterpreted); ++m) {
    const auto modifier = static_cast<DateModifier>(m);
    const Calendar calendar = calendars[m % 5];
    Date d = MakeDate("date " + std::to_string(m), calendar, modifier, {m + 1, m + 1, 1800 + m},
                      {m + 2, m % 13 + 1, 1810 + m}, 2378000 + m);
    if (modifier == DateModifier::kInterpreted) d.phrase = "vers la Saint-Michel";
    Event e = MakeEvent("EVEN", d, m % 3 == 0 ? -1 : m % 3);
    e.type = "type " + std::to_string(m);
    p.events.push_back(e);
  }
  // Round 2 is a French Republican date. Only its own day, month and year are replaced; the
  // Gregorian parts keep what MakeDate derived from 3/3/1802.
  p.events[2].date.first = {13, 13, 12};  // the complementary days of a Republican year
  p.parent_families = {0, 1};
  p.line = 70;
  return p;
}

Person ChildWithNothing() {
  Person p;
  p.xref = "@I4@";
  p.number = 4;
  p.record_surname = "";
  p.record_given = "";
  p.parent_families = {0};
  // Just under the largest signed 64-bit integer, about 9.22e18; a line number narrowed to 32 bits
  // on its way would not come back.
  p.line = 9'000'000'000'000'000'000L;
  return p;
}

}  // namespace

FamilyTree RichTree() {
  FamilyTree t;
  t.header = {"Famille Durand — 家族",
              "Généalogiste 2.0 (export GEDCOM)",
              "5.5.1",
              "ANSEL",
              "French",
              "famille durand.ged",
              "/home/marie/Généalogie"};
  AddPlacesAndRecords(t);
  t.persons = {Jean(), Marie(), ChildWithEveryDate(), ChildWithNothing()};

  Family couple;
  couple.xref = "@F1@";
  couple.uid = "FAM-UID-1";
  couple.number = 1;
  couple.husband = 0;
  couple.wife = 1;
  couple.children = {{2, "birth"}, {3, "adopted"}};
  Event marr = MakeEvent("MARR",
                         MakeDate("BET 1 VEND AN II AND 5 BRUM AN II", Calendar::kFrenchRepublican,
                                  DateModifier::kBetween, {1, 1, 2}, {5, 2, 2}, 2375840),
                         0);
  marr.type = "religieux";
  marr.citations = {MakeCitation(0, "folio 40", {3})};
  Event div;
  div.tag = "DIV";
  div.restriction = "privacy";
  couple.events = {marr, div};
  couple.notes = {2};
  couple.citations = {MakeCitation(1, "page 9", {0})};
  couple.media = {1};
  couple.restriction = "locked";
  couple.line = 100;

  Family alone;
  alone.xref = "@F2@";
  alone.number = 2;
  alone.husband = 0;
  alone.wife = -1;
  alone.children = {{2, "foster"}};
  alone.line = 120;
  t.families = {couple, alone};
  return t;
}

}  // namespace testtree
