/*
 * Builds the persons and families from the record lines that WalkGedcomLines hands over one by
 * one. ReadLine sorts them by level: level 0 opens a record, level 1 fills a field or opens a name
 * or an event, and level 2 completes that name or event. The Reader carries the open record and
 * event from one call to the next, so the lines must come in file order.
 */
#include "import/gedcom_tree.h"

#include "import/gedcom_lines.h"

namespace {

// A line break inside a name, a date or a place reads as a space.
std::string OnOneLine(std::string_view value) {
  std::string s(value);
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  return s;
}

// The event a level-1 line opens, or nullptr when an earlier one of the same kind already
// says something (the first with a date or a place is kept).
RawEvent* OpenEvent(RawEvent& event) {
  // An event without date or place gives way to a later one: after a bare "1 BIRT", a second BIRT
  // with a DATE is the one kept.
  if (event.present && (!event.date.empty() || !event.place.empty())) return nullptr;
  event = RawEvent{};
  event.present = true;
  return &event;
}

RawEvent* IndividualEvent(Individual& person, std::string_view tag) {
  if (TagIs(tag, "BIRT")) return OpenEvent(person.birth);
  // Both tags share one slot, so whichever first has a date or a place wins.
  if (TagIs(tag, "CHR") || TagIs(tag, "BAPM")) return OpenEvent(person.baptism);
  if (TagIs(tag, "DEAT")) return OpenEvent(person.death);
  if (TagIs(tag, "BURI")) return OpenEvent(person.burial);
  return nullptr;
}

struct Reader {
  GedcomTree tree;
  enum class Record { kOther, kIndividual, kFamily } record = Record::kOther;
  // Points into a record held in a deque, whose elements stay where they are when others are
  // appended.
  RawEvent* event = nullptr;  // the event the current level-1 line opened
  bool in_name = false;       // under the first NAME of the current individual
};
using Record = Reader::Record;

void Level0(Reader& r, const RecordLine& l) {
  // Other record types stay kOther, so that their level-1 lines are not added to the person or
  // family before them.
  r.record = Record::kOther;
  if (TagIs(l.tag, "INDI")) {
    r.tree.individuals.emplace_back();
    r.tree.individuals.back().xref = l.xref;
    r.tree.individuals.back().line = l.line;
    r.record = Record::kIndividual;
  } else if (TagIs(l.tag, "FAM")) {
    r.tree.families.emplace_back();
    r.tree.families.back().xref = l.xref;
    r.tree.families.back().line = l.line;
    r.record = Record::kFamily;
  }
}

void Level1(Reader& r, const RecordLine& l) {
  // Cleared at each level-1 line, so that a DATE under a tag that is not kept does not land in the
  // previous event.
  r.event = nullptr;
  r.in_name = false;
  // Taken from raw, which views the whole text; value may view a buffer that is valid only during
  // this call.
  const Link link{Trimmed(l.raw), l.line};
  if (r.record == Record::kIndividual) {
    Individual& p = r.tree.individuals.back();
    if (TagIs(l.tag, "NAME")) {
      // Returns with in_name still false, so the GIVN and SURN of a second NAME are passed over
      // too.
      if (p.named) return;
      p.named = true;
      p.name = OnOneLine(l.value);
      r.in_name = true;
    } else if (TagIs(l.tag, "SEX")) {
      const std::string_view v = Trimmed(l.raw);
      const char s = v.empty() ? ' ' : v.front();
      // Only the first letter counts: "Male" gives 'M', and "U" or an empty value gives a space.
      p.sex = s == 'M' || s == 'm' ? 'M' : s == 'F' || s == 'f' ? 'F' : ' ';
    } else if (TagIs(l.tag, "FAMS")) {
      p.spouse_families.push_back(link);
    } else if (TagIs(l.tag, "FAMC")) {
      p.parent_families.push_back(link);
    } else {
      r.event = IndividualEvent(p, l.tag);
    }
  } else if (r.record == Record::kFamily) {
    GedcomFamily& f = r.tree.families.back();
    if (TagIs(l.tag, "HUSB")) {
      // A HUSB line without a value leaves the link empty, so a later one can still fill it.
      if (f.husband.xref.empty()) f.husband = link;
    } else if (TagIs(l.tag, "WIFE")) {
      if (f.wife.xref.empty()) f.wife = link;
    } else if (TagIs(l.tag, "CHIL")) {
      f.children.push_back(link);
    } else if (TagIs(l.tag, "MARR")) {
      r.event = OpenEvent(f.marriage);
    }
  }
}

void Level2(Reader& r, const RecordLine& l) {
  if (r.in_name) {
    Individual& p = r.tree.individuals.back();
    if (TagIs(l.tag, "GIVN") && p.given.empty()) {
      p.given = OnOneLine(l.value);
    } else if (TagIs(l.tag, "SURN") && p.surname.empty()) {
      p.surname = OnOneLine(l.value);
    }
  } else if (r.event != nullptr) {
    if (TagIs(l.tag, "DATE") && r.event->date.empty()) {
      r.event->date = OnOneLine(l.value);
      r.event->date_line = l.line;
    } else if (TagIs(l.tag, "PLAC") && r.event->place.empty()) {
      r.event->place = OnOneLine(l.value);
    }
  }
}

void ReadLine(void* reader, const RecordLine& line) {
  auto& r = *static_cast<Reader*>(reader);
  // Levels from 3 up are ignored: a "3 DATE" under an event's "2 SOUR" is not taken for the date
  // of the event.
  if (line.level == 0)
    Level0(r, line);
  else if (line.level == 1)
    Level1(r, line);
  else if (line.level == 2)
    Level2(r, line);
}

}  // namespace

GedcomTree ReadGedcomTree(std::string_view text, ProgressFn progress, void* context) {
  Reader reader;
  const LineWalk walk = WalkGedcomLines(text, ReadLine, &reader, progress, context);
  GedcomTree& tree = reader.tree;
  tree.is_gedcom = walk.is_gedcom;
  tree.lines = walk.lines;
  tree.trailer = walk.trailer;
  tree.bad_lines = walk.bad_lines;
  return std::move(reader.tree);  // a member: it would be copied
}
