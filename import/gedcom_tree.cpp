#include "import/gedcom_tree.h"

#include "import/gedcom_lines.h"

void IssueList::Add(long line, std::string text) {
  ++count;
  if (first.size() < kIssuesShown) first.push_back(LineIssue{line, std::move(text)});
}

namespace {

std::string_view Trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// The event a level-1 line opens, or nullptr when an earlier one of the same kind already
// says something (the first with a date or a place is kept).
RawEvent* OpenEvent(RawEvent& event) {
  if (event.present && (!event.date.empty() || !event.place.empty())) return nullptr;
  event = RawEvent{};
  event.present = true;
  return &event;
}

RawEvent* IndividualEvent(Individual& person, std::string_view tag) {
  if (TagIs(tag, "BIRT")) return OpenEvent(person.birth);
  if (TagIs(tag, "CHR") || TagIs(tag, "BAPM")) return OpenEvent(person.baptism);
  if (TagIs(tag, "DEAT")) return OpenEvent(person.death);
  if (TagIs(tag, "BURI")) return OpenEvent(person.burial);
  return nullptr;
}

struct Reader {
  GedcomTree tree;
  enum class Record { kOther, kIndividual, kFamily } record = Record::kOther;
  int last_level = -1;
  RawEvent* event = nullptr;         // the event the current level-1 line opened
  bool in_name = false;              // under the first NAME of the current individual
  std::string* continued = nullptr;  // the value that CONC and CONT lines extend
  int continued_level = 0;

  Individual& person() { return tree.individuals.back(); }
  GedcomFamily& family() { return tree.families.back(); }

  void Continue(std::string& value, int level) {
    continued = &value;
    continued_level = level;
  }

  void Level0(const GedcomLine& l) {
    record = Record::kOther;
    if (TagIs(l.tag, "INDI")) {
      tree.individuals.emplace_back();
      person().xref = l.xref;
      person().line = tree.lines;
      record = Record::kIndividual;
    } else if (TagIs(l.tag, "FAM")) {
      tree.families.emplace_back();
      family().xref = l.xref;
      family().line = tree.lines;
      record = Record::kFamily;
    }
  }

  void Level1(const GedcomLine& l) {
    event = nullptr;
    in_name = false;
    const Link link{Trimmed(l.value), tree.lines};
    if (record == Record::kIndividual) {
      Individual& p = person();
      if (TagIs(l.tag, "NAME")) {
        if (p.named) return;
        p.named = true;
        p.name = UnescapeAt(l.value);
        in_name = true;
        Continue(p.name, 1);
      } else if (TagIs(l.tag, "SEX")) {
        const std::string_view v = Trimmed(l.value);
        const char s = v.empty() ? ' ' : v.front();
        p.sex = s == 'M' || s == 'm' ? 'M' : s == 'F' || s == 'f' ? 'F' : ' ';
      } else if (TagIs(l.tag, "FAMS")) {
        p.spouse_families.push_back(link);
      } else if (TagIs(l.tag, "FAMC")) {
        p.parent_families.push_back(link);
      } else {
        event = IndividualEvent(p, l.tag);
      }
    } else if (record == Record::kFamily) {
      GedcomFamily& f = family();
      if (TagIs(l.tag, "HUSB")) {
        if (f.husband.xref.empty()) f.husband = link;
      } else if (TagIs(l.tag, "WIFE")) {
        if (f.wife.xref.empty()) f.wife = link;
      } else if (TagIs(l.tag, "CHIL")) {
        f.children.push_back(link);
      } else if (TagIs(l.tag, "MARR")) {
        event = OpenEvent(f.marriage);
      }
    }
  }

  void Level2(const GedcomLine& l) {
    if (in_name) {
      Individual& p = person();
      if (TagIs(l.tag, "GIVN") && p.given.empty()) {
        p.given = UnescapeAt(l.value);
        Continue(p.given, 2);
      } else if (TagIs(l.tag, "SURN") && p.surname.empty()) {
        p.surname = UnescapeAt(l.value);
        Continue(p.surname, 2);
      }
    } else if (event != nullptr) {
      if (TagIs(l.tag, "DATE") && event->date.empty()) {
        event->date = UnescapeAt(l.value);
        event->date_line = tree.lines;
        Continue(event->date, 2);
      } else if (TagIs(l.tag, "PLAC") && event->place.empty()) {
        event->place = UnescapeAt(l.value);
        Continue(event->place, 2);
      }
    }
  }

  // False at the trailer.
  bool Line(const GedcomLine& l) {
    if (TagIs(l.tag, "CONC") || TagIs(l.tag, "CONT")) {
      if (continued != nullptr && l.level == continued_level + 1) {
        // A line break inside a name, a date or a place reads as a space.
        if (TagIs(l.tag, "CONT")) continued->push_back(' ');
        *continued += UnescapeAt(l.value);
      }
      return true;
    }
    continued = nullptr;
    if (l.level == 0) {
      if (TagIs(l.tag, "TRLR")) {
        tree.trailer = true;
        return false;
      }
      Level0(l);
    } else if (l.level == 1) {
      Level1(l);
    } else if (l.level == 2) {
      Level2(l);
    }
    return true;
  }
};

std::string Shown(std::string_view line) {
  constexpr size_t kShown = 40;
  std::string s(line.substr(0, kShown));
  if (line.size() > kShown) s += "…";
  return s;
}

}  // namespace

GedcomTree ReadGedcomTree(std::string_view text, ProgressFn progress, void* context) {
  Reader r;
  size_t pos = 0;
  size_t reported = 0;
  bool first = true;
  while (pos < text.size()) {
    const std::string_view physical = NextPhysicalLine(text, pos);
    ++r.tree.lines;
    if (progress != nullptr && pos - reported >= (1u << 20)) {
      reported = pos;
      progress(context, pos, text.size());
    }
    const LineReading reading = ReadGedcomLine(physical);
    if (reading.kind == LineKind::kBlank) continue;
    if (first) {
      first = false;
      r.tree.is_gedcom = reading.kind == LineKind::kLine && reading.line.level == 0 &&
                         reading.line.xref.empty() && TagIs(reading.line.tag, "HEAD");
      if (!r.tree.is_gedcom) return std::move(r.tree);
    }
    if (reading.kind == LineKind::kBad) {
      r.tree.bad_lines.Add(r.tree.lines,
                           std::string(reading.problem) + " : « " + Shown(physical) + " »");
      continue;
    }
    if (reading.line.level > r.last_level + 1) {
      r.tree.bad_lines.Add(r.tree.lines, "niveau " + std::to_string(reading.line.level) +
                                             " sans niveau " +
                                             std::to_string(reading.line.level - 1) +
                                             " avant : « " + Shown(physical) + " »");
      continue;
    }
    r.last_level = reading.line.level;
    if (!r.Line(reading.line)) break;
  }
  if (progress != nullptr) progress(context, text.size(), text.size());
  return std::move(r.tree);  // a member: it would be copied
}
