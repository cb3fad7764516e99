/*
 * Builds the tree with a stack of frames, one per level. A level-0 line opens a record; a deeper
 * line goes to the function for the context one level up, which stores the value and returns the
 * frame for the lines below. Notes, sources and media get a position at their first mention, so
 * links can be stored as indexes before the record is read. The events of a person or family
 * gather in a shared list that moves into the record when the next level-0 line, or the end of the
 * text, closes it.
 */
#include "import/tree_reader.h"

#include <algorithm>

#include "import/gedcom_lines.h"
#include "import/tree_date.h"
#include "import/tree_tags.h"

namespace {

using tree::Citation;
using tree::Event;

std::string Lower(std::string_view v) {
  std::string s(Trimmed(v));
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

std::string Upper(std::string_view v) {
  std::string s(v);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return s;
}

// "@N1@": a pointer to a record ("@@" at the start is an escaped "@" of a text).
bool IsPointer(std::string_view raw) {
  const std::string_view v = Trimmed(raw);
  // Three characters make the shortest pointer, "@A@". A "#" in second place marks a calendar
  // escape such as "@#DJULIAN@", and a further "@" inside means that this is text.
  return v.size() >= 3 && v.front() == '@' && v.back() == '@' && v[1] != '@' && v[1] != '#' &&
         v.substr(1, v.size() - 2).find('@') == std::string_view::npos;
}

Frame Opened(Context context, void* part = nullptr, int index = -1) {
  Frame frame;
  frame.context = context;
  frame.part = part;
  frame.index = index;
  return frame;
}

// The frame keeps a view of the identifier, not a copy, so the characters must outlive the lines
// read below the link.
Frame Link(Context context, int index, std::string_view xref) {
  Frame frame = Opened(context, nullptr, index);
  frame.xref = xref;
  return frame;
}

// An empty value leaves the field open, so a later line of the same kind can still fill it.
void SetOnce(std::string& field, std::string_view value) {
  if (field.empty()) field = std::string(value);
}

// Another paragraph of a text that may come in several lines (TEXT).
void AppendParagraph(std::string& text, std::string_view value) {
  // The break goes in only after some text: empty lines at the start leave no mark, while one
  // between two paragraphs leaves a blank line.
  if (!text.empty()) text.push_back('\n');
  text += value;
}

// The position of the record `xref` names, from its first mention on.
template <typename Record>
int Mention(std::vector<Record>& records, XrefRecords& known, std::string_view xref, long line) {
  // The identifier is added only when it is new, with the position that the next record will take.
  // The record and its line in `first_mention` are then appended together, as the two lists must
  // stay the same length.
  const auto [it, added] = known.index.emplace(std::string(xref), static_cast<int>(records.size()));
  if (added) {
    records.emplace_back();
    records.back().xref = std::string(xref);
    known.first_mention.push_back(line);
  }
  return it->second;
}

// The position of the record that a level-0 line opens: the one its earlier mentions hold.
// A record without an identifier, or with one already given, is a record of its own that no
// link names (the links go to the first).
template <typename Record>
int Define(std::vector<Record>& records, XrefRecords& known, std::string_view xref) {
  if (!xref.empty()) {
    const auto it = known.index.find(std::string(xref));
    if (it == known.index.end()) return Mention(records, known, xref, 0);
    // A line other than 0 means named but not yet given, so this definition fills the place that
    // links already use. With 0 an earlier definition has it: a repeated identifier falls through
    // to a new record, while the index keeps pointing to the first.
    if (known.first_mention[it->second] != 0) {
      known.first_mention[it->second] = 0;
      return it->second;
    }
  }
  records.emplace_back();
  records.back().xref = std::string(xref);
  known.first_mention.push_back(0);
  return static_cast<int>(records.size()) - 1;
}

// Returns -1 for a blank value. Equal values share one place, compared by exact text:
// "Paris,France" and "Paris, France" are two places although their parts are the same.
int PlaceOf(TreeReader& r, std::string_view value) {
  if (Trimmed(value).empty()) return -1;
  const auto [it, added] =
      r.places.emplace(std::string(value), static_cast<int>(r.tree.places.size()));
  if (added) {
    tree::Place place;
    place.name = std::string(value);
    for (size_t start = 0;;) {
      const size_t comma = value.find(',', start);
      // For the last part `comma` is npos, and substr cuts the huge count down to the end of the
      // text. Empty parts are kept, so "Lyon, , France" gives "Lyon", "" and "France".
      place.parts.emplace_back(Trimmed(value.substr(start, comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    r.tree.places.push_back(std::move(place));
  }
  return it->second;
}

void AddNote(TreeReader& r, std::vector<int>& notes, const RecordLine& l) {
  if (IsPointer(l.raw)) {
    notes.push_back(Mention(r.tree.notes, r.notes, Trimmed(l.raw), l.line));
  } else if (!l.value.empty()) {
    // A note written in place has no identifier and enters `first_mention` as given (0), which
    // keeps that list in step with the notes. An empty NOTE line adds nothing.
    r.tree.notes.push_back(tree::Note{"", std::string(l.value)});
    r.notes.first_mention.push_back(0);
    notes.push_back(static_cast<int>(r.tree.notes.size()) - 1);
  }
}

// The frame holds the address of the new citation, which is good until the list grows. That takes
// another SOUR line at the same level, and such a line replaces this frame.
Frame AddCitation(TreeReader& r, std::vector<Citation>& citations, const RecordLine& l) {
  Citation citation;
  if (IsPointer(l.raw))
    citation.source = Mention(r.tree.sources, r.sources, Trimmed(l.raw), l.line);
  else
    citation.text = std::string(l.value);  // a source given as text
  citations.push_back(std::move(citation));
  return Opened(Context::kCitation, &citations.back());
}

Frame AddMedia(TreeReader& r, std::vector<int>& media, const RecordLine& l) {
  if (IsPointer(l.raw)) {
    media.push_back(Mention(r.tree.media, r.media, Trimmed(l.raw), l.line));
    // The frame is empty, so the lines under a pointer are not read and cannot change the record
    // it names.
    return Frame{};
  }
  r.tree.media.emplace_back();
  r.media.first_mention.push_back(0);
  media.push_back(static_cast<int>(r.tree.media.size()) - 1);
  return Opened(Context::kMedia, nullptr, media.back());
}

// NOTE, SOUR and OBJE under a part that takes them (a null list: not taken there). True when
// the line was one of them.
bool AddAttached(TreeReader& r, const RecordLine& l, Tag tag, std::vector<int>* notes,
                 std::vector<Citation>* citations, std::vector<int>* media, Frame* opened) {
  if (notes != nullptr && tag == Tag::kNote) {
    AddNote(r, *notes, l);
  } else if (citations != nullptr && tag == Tag::kSour) {
    *opened = AddCitation(r, *citations, l);
  } else if (media != nullptr && tag == Tag::kObje) {
    *opened = AddMedia(r, *media, l);
  } else {
    return false;
  }
  return true;
}

// Called for level-1 lines only, so the list grows only when the frame holding the previous
// event's address is about to be replaced. The custom flags describe the last event in the list
// and are set anew for each one.
Frame AddEvent(TreeReader& r, const RecordLine& l, Tag tag) {
  Event event;
  event.tag = Upper(l.tag);
  event.value = std::string(l.value);
  r.events.push_back(std::move(event));
  r.custom_open = tag == Tag::kCustom;
  r.custom_kept = false;
  return Opened(Context::kEvent, &r.events.back());
}

Frame Record(TreeReader& r, const RecordLine& l, Tag tag) {
  tree::FamilyTree& t = r.tree;
  if (tag == Tag::kHead) return Opened(Context::kHead);
  if (tag == Tag::kIndi) {
    t.persons.emplace_back();
    t.persons.back().xref = std::string(l.xref);
    t.persons.back().line = l.line;
    // The address holds for the whole record because `persons` grows only at level 0. The index
    // goes with it for the child relations, which are used after such growth.
    return Opened(Context::kPerson, &t.persons.back(), static_cast<int>(t.persons.size()) - 1);
  }
  if (tag == Tag::kFam) {
    t.families.emplace_back();
    t.families.back().xref = std::string(l.xref);
    t.families.back().line = l.line;
    return Opened(Context::kFamily, &t.families.back(), static_cast<int>(t.families.size()) - 1);
  }
  if (tag == Tag::kNote) {
    const int at = Define(t.notes, r.notes, l.xref);
    t.notes[at].text = std::string(l.value);
    return Opened(Context::kNoteRecord, nullptr, at);
  }
  if (tag == Tag::kSour)
    return Opened(Context::kSourceRecord, nullptr, Define(t.sources, r.sources, l.xref));
  if (tag == Tag::kObje) return Opened(Context::kMedia, nullptr, Define(t.media, r.media, l.xref));
  return Frame{};
}

Frame InHead(TreeReader& r, const RecordLine& l, Tag tag) {
  if (tag == Tag::kSour) {
    r.head_source = Trimmed(l.value);
    return Opened(Context::kHeadSource);
  }
  if (tag == Tag::kGedc) return Opened(Context::kHeadGedcom);
  if (tag == Tag::kLang) SetOnce(r.tree.header.language, Trimmed(l.value));
  if (tag == Tag::kTitl || tag == Tag::kHeadTitle) SetOnce(r.head_title, Trimmed(l.value));
  if (tag == Tag::kNote) SetOnce(r.head_note, l.value);
  return Frame{};
}

// What a person and a family both hold: NOTE, SOUR and OBJE, the identifier, the restriction.
// True when the line was one of them.
template <typename Record>
bool AddToRecord(TreeReader& r, Record& record, const RecordLine& l, Tag tag, Frame* opened) {
  if (AddAttached(r, l, tag, &record.notes, &record.citations, &record.media, opened)) return true;
  if (tag == Tag::kUid)
    SetOnce(record.uid, Trimmed(l.value));
  else if (tag == Tag::kResn)
    SetOnce(record.restriction, Lower(l.value));
  else
    return false;
  return true;
}

Frame InPerson(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  tree::Person& p = *static_cast<tree::Person*>(parent.part);
  Frame opened;
  if (AddToRecord(r, p, l, tag, &opened)) return opened;
  if (tag == Tag::kName) {
    p.names.emplace_back();
    p.names.back().full = std::string(l.value);
    // The frame names the person and the position of the name, as a ROMN or FONE line below adds
    // to `names` and can move its elements.
    return Opened(Context::kName, &p, static_cast<int>(p.names.size()) - 1);
  }
  if (tag == Tag::kSex) {
    // By its first letter, as the four files read it ("Male" is M); any other value is U.
    const std::string sex = Upper(Trimmed(l.raw));
    // For example "female" gives F, "X" gives U and a line without a value gives a blank.
    p.sex = sex.empty() ? ' ' : sex.front() == 'M' || sex.front() == 'F' ? sex.front() : 'U';
  } else if (tag == Tag::kFamc) {
    return Link(Context::kChildOf, parent.index, Trimmed(l.raw));
  } else if (tag == Tag::kPersonEvent || tag == Tag::kEitherEvent || tag == Tag::kTitl ||
             tag == Tag::kCustom) {
    return AddEvent(r, l, tag);
  }
  return Frame{};
}

Frame InFamily(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  tree::Family& f = *static_cast<tree::Family*>(parent.part);
  Frame opened;
  if (AddToRecord(r, f, l, tag, &opened)) return opened;
  if (tag == Tag::kChil) {
    return Link(Context::kChild, parent.index, Trimmed(l.raw));
  } else if (tag == Tag::kHusb || tag == Tag::kWife) {
    return Frame{};  // the links come from family_graph.h
  } else if (tag == Tag::kFamilyEvent || tag == Tag::kEitherEvent || tag == Tag::kCustom) {
    return AddEvent(r, l, tag);
  }
  return Frame{};
}

Frame InName(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  auto& person = *static_cast<tree::Person*>(parent.part);
  if (tag == Tag::kRomn || tag == Tag::kFone) {
    // A variant of the name (romanised, phonetic) is a name of its own, typed by its kind.
    person.names.emplace_back();
    person.names.back().full = std::string(l.value);
    person.names.back().type = Lower(l.tag);
    return Opened(Context::kName, &person, static_cast<int>(person.names.size()) - 1);
  }
  // Taken only now, because the variant branch above grows `names`, which could leave an earlier
  // reference dangling.
  tree::PersonName& name = person.names[parent.index];
  Frame opened;
  if (AddAttached(r, l, tag, nullptr, &name.citations, nullptr, &opened)) return opened;
  const std::string_view v = Trimmed(l.value);
  if (tag == Tag::kGivn) SetOnce(name.given, v);
  if (tag == Tag::kSurn) SetOnce(name.surname, v);
  if (tag == Tag::kSpfx) SetOnce(name.surname_prefix, v);
  if (tag == Tag::kNpfx) SetOnce(name.name_prefix, v);
  if (tag == Tag::kNsfx) SetOnce(name.suffix, v);
  if (tag == Tag::kNick) SetOnce(name.nickname, v);
  // A variant's type starts as "romn" or "fone" and takes one TYPE: "romn" and "pinyin" give "romn
  // pinyin", which no longer matches, so a second TYPE is ignored.
  if (tag == Tag::kType && !v.empty()) {
    // A variant's TYPE is its method ("romn pinyin"); a name's is its kind ("married").
    if (name.type.empty())
      name.type = std::string(v);
    else if (name.type == "romn" || name.type == "fone")
      name.type += " " + std::string(v);
  }
  return Frame{};
}

Frame InEvent(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  Event& e = *static_cast<Event*>(parent.part);
  Frame opened;
  if (AddAttached(r, l, tag, &e.notes, &e.citations, &e.media, &opened)) return opened;
  // The flags speak of the last event in the list, so they may be changed only through that one.
  const bool custom = r.custom_open && &r.events.back() == &e;
  if (tag == Tag::kDate) {
    if (e.date.text.empty() && e.date.phrase.empty()) e.date = ReadTreeDate(l.value);
    if (custom && !Trimmed(l.value).empty()) r.custom_kept = true;
    return Opened(Context::kDate, &e);
  }
  if (tag == Tag::kPlac) {
    if (e.place < 0) e.place = PlaceOf(r, l.value);
    if (custom && e.place >= 0) r.custom_kept = true;
  } else if (tag == Tag::kType) {
    SetOnce(e.type, l.value);
  } else if (tag == Tag::kAge) {
    SetOnce(e.age, Trimmed(l.value));
  } else if (tag == Tag::kCaus) {
    SetOnce(e.cause, l.value);
  } else if (tag == Tag::kResn) {
    SetOnce(e.restriction, Lower(l.value));
  }
  return Frame{};
}

Frame InCitation(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  Citation& c = *static_cast<Citation*>(parent.part);
  if (tag == Tag::kNote) {
    AddNote(r, c.notes, l);
  } else if (tag == Tag::kPage) {
    SetOnce(c.page, l.value);
  } else if (tag == Tag::kQuay) {
    SetOnce(c.quality, Trimmed(l.value));
  } else if (tag == Tag::kText) {
    AppendParagraph(c.text, l.value);
  } else if (tag == Tag::kData) {
    // The frame carries the same citation, so a TEXT under DATA joins the text found directly
    // under SOUR.
    return Opened(Context::kCitationData, &c);
  }
  return Frame{};
}

Frame InSource(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  tree::Source& s = r.tree.sources[parent.index];
  if (tag == Tag::kNote) {
    AddNote(r, s.notes, l);
  } else if (tag == Tag::kTitl) {
    SetOnce(s.title, l.value);
  } else if (tag == Tag::kAuth) {
    SetOnce(s.author, l.value);
  } else if (tag == Tag::kPubl) {
    SetOnce(s.publication, l.value);
  } else if (tag == Tag::kAbbr) {
    SetOnce(s.abbreviation, l.value);
  } else if (tag == Tag::kText) {
    AppendParagraph(s.text, l.value);
  }
  return Frame{};
}

// FILE, FORM and TITL as 5.5 (all under OBJE), 5.5.1 (FORM under FILE) and 7.0 (FORM and
// TITL under FILE) write them; the first FILE is the one kept.
Frame InMedia(TreeReader& r, const Frame& parent, const RecordLine& l, Tag tag) {
  tree::Media& m = r.tree.media[parent.index];
  if (tag == Tag::kFile) {
    // The empty frame keeps the FORM and TITL under a second FILE from filling fields that the
    // first left empty.
    if (!m.file.empty()) return Frame{};
    m.file = std::string(l.value);
    return Opened(Context::kMediaFile, nullptr, parent.index);
  }
  if (tag == Tag::kForm) SetOnce(m.format, Trimmed(l.value));
  if (tag == Tag::kTitl) SetOnce(m.title, l.value);
  return Frame{};
}

// The entry is made for the first relation read under the link, and its position is noted in the
// stored frame. So _FREL and _MREL under one CHIL share an entry, and a link without either leaves
// none. The reference is good only until the next entry is added.
ChildRelation& RelationOf(TreeReader& r, Frame& link) {
  if (link.relation < 0) {
    ChildRelation relation;
    (link.context == Context::kChildOf ? relation.person : relation.family) = link.index;
    relation.xref = std::string(link.xref);
    r.relations.push_back(std::move(relation));
    link.relation = static_cast<int>(r.relations.size()) - 1;
  }
  return r.relations[link.relation];
}

// The relation of a child to a family, settled by tree_links.h once the links are known.
void InChildLink(TreeReader& r, Frame& link, const RecordLine& l, Tag tag) {
  const std::string value = Lower(l.value);
  // This must come before RelationOf, which would otherwise add an entry with nothing in it.
  if (value.empty()) return;
  if (link.context == Context::kChildOf && tag == Tag::kPedi)
    SetOnce(RelationOf(r, link).pedigree, value);
  else if (link.context == Context::kChild && tag == Tag::kFatherRelation)
    SetOnce(RelationOf(r, link).father, value);
  else if (link.context == Context::kChild && tag == Tag::kMotherRelation)
    SetOnce(RelationOf(r, link).mother, value);
}

Frame Below(TreeReader& r, Frame& parent, const RecordLine& l, Tag tag) {
  switch (parent.context) {
    case Context::kHead:
      return InHead(r, l, tag);
    case Context::kHeadSource:
      if (tag == Tag::kName) SetOnce(r.head_name, Trimmed(l.value));
      if (tag == Tag::kVers) SetOnce(r.head_version, Trimmed(l.value));
      return Frame{};
    case Context::kHeadGedcom:
      if (tag == Tag::kVers) SetOnce(r.tree.header.gedcom_version, Trimmed(l.value));
      return Frame{};
    case Context::kPerson:
      return InPerson(r, parent, l, tag);
    case Context::kFamily:
      return InFamily(r, parent, l, tag);
    case Context::kSourceRecord:
      return InSource(r, parent, l, tag);
    // A FILE's frame goes to the same function as its OBJE, so FORM and TITL are read at either
    // depth.
    case Context::kMedia:
    case Context::kMediaFile:
      return InMedia(r, parent, l, tag);
    case Context::kName:
      return InName(r, parent, l, tag);
    case Context::kEvent:
      return InEvent(r, parent, l, tag);
    case Context::kDate: {
      // GEDCOM 7's PHRASE: the date in words, alone when the DATE line has no value.
      auto& date = static_cast<Event*>(parent.part)->date;
      // With no date text the phrase stands in for it: "spring 1900" gives "(spring 1900)". A date
      // that has text keeps it and gains the phrase beside it.
      if (tag == Tag::kPhrase && date.phrase.empty()) {
        date.phrase = std::string(l.value);
        if (date.text.empty()) date.text = "(" + date.phrase + ")";
      }
      return Frame{};
    }
    case Context::kCitation:
      return InCitation(r, parent, l, tag);
    case Context::kCitationData:
      if (tag == Tag::kText) AppendParagraph(static_cast<Citation*>(parent.part)->text, l.value);
      return Frame{};
    case Context::kChildOf:
    case Context::kChild:
      InChildLink(r, parent, l, tag);
      return Frame{};
    case Context::kNone:
    case Context::kNoteRecord:
      return Frame{};
  }
  return Frame{};
}

// A custom event that got no DATE and no PLAC line is no event: it goes once a line at its
// level (1) or above shows that nothing more comes under it.
void SettleCustomEvent(TreeReader& r, int level) {
  // A level above 1 is still inside the event. This has to run before the new line is read, as
  // pop_back takes the last event, which must still be the custom one.
  if (!r.custom_open || level > 1) return;
  if (!r.custom_kept) r.events.pop_back();
  r.custom_open = false;
}

// Relies on frames[0] still describing the finished record, so it runs before the next level-0
// line replaces it. Before the first record that frame has no context and nothing is moved.
// Clearing keeps the shared list's capacity for the next record.
void EndRecord(TreeReader& r) {
  const Frame& record = r.frames[0];
  std::vector<Event>* events = nullptr;
  if (record.context == Context::kPerson) events = &static_cast<tree::Person*>(record.part)->events;
  if (record.context == Context::kFamily) events = &static_cast<tree::Family*>(record.part)->events;
  if (events != nullptr)
    events->assign(std::make_move_iterator(r.events.begin()),
                   std::make_move_iterator(r.events.end()));
  r.events.clear();
}

// The order of the steps matters: a dropped custom event must be gone before the events move into
// their record, and they must move before Record adds to `persons` or `families`, which may
// relocate the element that frames[0] points to.
void ReadTreeLine(void* reader, const RecordLine& line) {
  auto& r = *static_cast<TreeReader*>(reader);
  SettleCustomEvent(r, line.level);
  if (line.level == 0) EndRecord(r);
  const Tag tag = TagOf(line.tag);
  const Frame opened =
      line.level == 0 ? Record(r, line, tag) : Below(r, r.frames[line.level - 1], line, tag);
  r.frames[line.level] = opened;
  // A deeper line now reads nothing from an earlier one (CONC and CONT, which open nothing,
  // still count for the levels the walk accepts).
  if (line.level + 1 < static_cast<int>(std::size(r.frames))) r.frames[line.level + 1] = Frame{};
}

// No further line comes to close the last record, so it is settled as if another level-0 line
// followed.
void EndTreeReading(TreeReader& r) {
  SettleCustomEvent(r, 0);
  EndRecord(r);
  tree::Header& h = r.tree.header;
  // The NAME under SOUR is preferred to the value of SOUR itself. A name "Tree" with version "2"
  // gives "Tree 2"; a version alone gives "2".
  h.source_program = r.head_name.empty() ? r.head_source : r.head_name;
  if (!r.head_version.empty())
    h.source_program += (h.source_program.empty() ? "" : " ") + r.head_version;
  h.title = r.head_title;
  // Without a title the first line of the header's note serves. When the note has no line break,
  // find gives npos and substr takes all of it.
  if (h.title.empty())
    h.title = Trimmed(std::string_view(r.head_note).substr(0, r.head_note.find('\n')));
}

}  // namespace

TreeReader ReadWholeTree(std::string_view text, size_t persons, size_t families,
                         ProgressFn progress, void* context) {
  TreeReader reader;
  reader.tree.persons.reserve(persons);
  reader.tree.families.reserve(families);
  WalkGedcomLines(text, ReadTreeLine, &reader, progress, context);
  EndTreeReading(reader);
  return reader;
}
