/*
 * Builds family trees in memory, record by record, with no file to parse. Between and InCalendar
 * start from Day, which fills the date and its sort key, and then change what their own form
 * needs. Builder appends to the lists of its tree and hands back indexes, which later calls take
 * to link records, so persons must exist before the families and events that name them. A person's
 * or family's index is one less than its number.
 */
#include "tests/support/tree_fixture.h"

#include "platform/host/cp437.h"
#include "site/civil_date.h"

namespace testtree {
namespace {

// A missing month or day counts as 1, so Day(1789) and Day(1789, 1, 1) get the same sort_day.
int32_t JulianDayNumber(const tree::DayMonthYear& d) {
  const CivilDate whole{d.year, d.month != 0 ? d.month : 1, d.day != 0 ? d.day : 1};
  return static_cast<int32_t>(DaysFromCivil(whole) + 2440588);
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // Without this return, a blank text would give substr a start of npos, which throws.
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

tree::Date Day(int year, int month, int day, tree::DateModifier modifier) {
  tree::Date date;
  date.text = std::to_string(year);  // what the file wrote does not matter to the site here
  date.understood = true;
  date.modifier = modifier;
  date.first = date.first_gregorian = tree::DayMonthYear{day, month, year};
  date.sort_day = JulianDayNumber(date.first);
  return date;
}

tree::Date Between(tree::DateModifier modifier, tree::DayMonthYear first,
                   tree::DayMonthYear second) {
  // Day derives sort_day from the first bound alone, so a range sorts at its start.
  tree::Date date = Day(first.year, first.month, first.day, modifier);
  date.second = date.second_gregorian = second;
  return date;
}

tree::Date InCalendar(tree::Calendar calendar, tree::DayMonthYear in_calendar,
                      tree::DayMonthYear gregorian, tree::DateModifier modifier) {
  // Built from the Gregorian day so that sort_day and first_gregorian compare with those of other
  // dates; first is overwritten afterwards.
  tree::Date date = Day(gregorian.year, gregorian.month, gregorian.day, modifier);
  date.calendar = calendar;
  date.first = in_calendar;
  return date;
}

tree::Date Unread(const std::string& text) {
  tree::Date date;
  date.text = text;
  return date;
}

int Builder::Person(const std::string& name, char sex) {
  tree::Person p;
  p.number = static_cast<int>(tree.persons.size()) + 1;
  p.xref = "@I" + std::to_string(p.number) + "@";
  p.sex = sex;
  tree::PersonName n;
  n.full = name;
  const size_t open = name.find('/'),
               close = open == std::string::npos ? open : name.find('/', open + 1);
  // With one slash or none, the whole text goes to the given names and the surname stays empty.
  if (open != std::string::npos && close != std::string::npos) {
    n.surname = name.substr(open + 1, close - open - 1);
    // The added blank keeps words on both sides of the surname apart; "Jean /DUPONT/" gives "Jean"
    // once trimmed.
    n.given = Trimmed(name.substr(0, open) + " " + name.substr(close + 1));
  } else {
    n.given = Trimmed(name);
  }
  p.names.push_back(n);
  // What the four files keep: code page 437, "?" for what it lacks.
  p.record_surname = platform::Cp437ToUtf8(platform::Utf8ToCp437(n.surname, '?'));
  p.record_given = platform::Cp437ToUtf8(platform::Utf8ToCp437(n.given, '?'));
  tree.persons.push_back(p);
  return static_cast<int>(tree.persons.size()) - 1;
}

int Builder::Family(int husband, int wife, const std::vector<int>& children) {
  tree::Family f;
  f.number = static_cast<int>(tree.families.size()) + 1;
  f.xref = "@F" + std::to_string(f.number) + "@";
  f.husband = husband;
  f.wife = wife;
  const int index = static_cast<int>(tree.families.size());
  // A negative partner is unknown and gets no link back; children have no such check and must be
  // valid indexes.
  for (int partner : {husband, wife})
    if (partner >= 0) tree.persons[partner].spouse_families.push_back(index);
  for (int child : children) {
    f.children.push_back(tree::Child{child, ""});
    tree.persons[child].parent_families.push_back(index);
  }
  tree.families.push_back(f);
  return index;
}

tree::Event Builder::MakeEvent(const std::string& tag, const tree::Date& date,
                               const std::string& place) {
  tree::Event e;
  e.tag = tag;
  e.date = date;
  // Place("") would add a place with an empty name.
  if (!place.empty()) e.place = Place(place);
  return e;
}

tree::Event& Builder::Event(int person, const std::string& tag, const tree::Date& date,
                            const std::string& place) {
  return tree.persons[person].events.emplace_back(MakeEvent(tag, date, place));
}

tree::Event& Builder::FamilyEvent(int family, const std::string& tag, const tree::Date& date,
                                  const std::string& place) {
  return tree.families[family].events.emplace_back(MakeEvent(tag, date, place));
}

int Builder::Place(const std::string& name) {
  for (size_t i = 0; i < tree.places.size(); ++i)
    if (tree.places[i].name == name) return static_cast<int>(i);
  tree::Place p;
  p.name = name;
  size_t start = 0;
  for (;;) {
    const size_t comma = name.find(',', start);
    // After the last comma the length exceeds what is left and substr stops at the end: "Rouen,
    // France" gives "Rouen" and "France".
    p.parts.push_back(Trimmed(name.substr(start, comma - start)));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  tree.places.push_back(p);
  return static_cast<int>(tree.places.size()) - 1;
}

int Builder::Note(const std::string& text) {
  tree.notes.push_back(tree::Note{"", text});
  return static_cast<int>(tree.notes.size()) - 1;
}

int Builder::Source(const std::string& title) {
  tree::Source s;
  s.title = title;
  tree.sources.push_back(s);
  return static_cast<int>(tree.sources.size()) - 1;
}

}  // namespace testtree
