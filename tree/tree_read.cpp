// ReadTreeFile: the whole tree back from its file, one query per table in the order of its key,
// each row checked before it goes into the model.
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tree/table_rows.h"
#include "tree/tree_file_checks.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace tree {

namespace {

// Where a row of a numbered child table went in the model: the owner's list and the index in
// it (the list itself stays where it is once its owners are all read).
template <typename T>
struct Placed {
  // The list and an index, not a pointer to the element: while the table is being read, push_back
  // may move the elements but not the vector object itself.
  std::vector<T>* list;
  size_t index;
};

// What the readers of one ReadTreeFile call share. names, events and citations are filled by the
// readers of those tables, then used to find the owner of a citation, a note or a media reference.
// db belongs to the Connection in ReadTreeFile.
struct Reading {
  sqlite3* db;
  FamilyTree* tree;
  std::vector<Placed<PersonName>> names;  // by row id - 1
  std::vector<Placed<Event>> events;
  std::vector<Placed<Citation>> citations;
};

// The reference lasts until the list grows, so it is taken only once that table is fully read.
template <typename T>
T& At(const Placed<T>& placed) {
  return (*placed.list)[placed.index];
}

// The owner columns of a row that one of several kinds owns, `counts` rows of each: which
// column holds the link (its place in `counts`) and the index; damage unless exactly one does.
std::pair<int, int> ReadOwner(TableRows& rows, std::initializer_list<size_t> counts) {
  // With 3 persons and 2 families, a row that the second family owns gives -1, then 1, so the
  // answer is {1, 1}: kind 1, index 1.
  std::pair<int, int> owner{-1, -1};
  int kind = 0, set = 0;
  for (const size_t count : counts) {
    // Every column is read even after an owner is found, so that the calls which follow still meet
    // their own columns.
    const int index = rows.Link(count);
    if (index >= 0) {
      owner = {kind, index};
      ++set;
    }
    ++kind;
  }
  // An earlier failure is kept: the owners are counted only when all the columns were read well. A
  // row without owner gives 0.
  if (rows.Ok() && set != 1) rows.Damage(std::to_string(set) + " propriétaires au lieu d'un seul");
  return owner;
}

// 0 passes, as it stands for an unknown part. Day and month are each bounded on their own, not the
// day by the month; the year gets no bound here.
DayMonthYear ReadDay(TableRows& rows, int last_month) {
  DayMonthYear d;
  d.day = static_cast<int>(rows.Integer(0, 31));
  d.month = static_cast<int>(rows.Integer(0, last_month));
  d.year = rows.Int();
  return d;
}

// Reads every row of `table` with read_row(rows), which returns early on damage (then the
// reading stops there).
template <typename ReadRow>
StoreResult ReadRows(Reading& r, TableId table, ReadRow read_row) {
  TableRows rows;
  if (!OpenTableRows(r.db, TreeTable(table), &rows)) return rows.failure;
  while (rows.Next()) read_row(rows);
  return rows.failure;
}

// The tables that others link to and that link to nothing.
StoreResult ReadHeader(Reading& r) {
  TableRows rows;
  if (!OpenTableRows(r.db, TreeTable(TableId::kHeader), &rows)) return rows.failure;
  // No row is damage only when Next did not fail: a read error has to keep its own status.
  if (!rows.Next()) {
    if (rows.Ok()) return {StoreStatus::kDamaged, "la table header est vide"};
    return rows.failure;
  }
  rows.Id();
  Header& h = r.tree->header;
  // The calls on rows name no column, so this list has to follow the order of the table's columns,
  // as do the calls and lists in the other readers. Swapping two texts would fill the wrong fields
  // with no error.
  for (std::string* text : {&h.title, &h.source_program, &h.gedcom_version, &h.charset, &h.language,
                            &h.file_name, &h.folder})
    *text = rows.Text();
  if (rows.Next()) return {StoreStatus::kDamaged, "la table header a plus d'une ligne"};
  return rows.failure;
}

StoreResult ReadPlaces(Reading& r) {
  return ReadRows(r, TableId::kPlace, [&](TableRows& rows) {
    rows.Id();
    // The place goes in before its row is known to be good; ReadTreeFile empties the tree on
    // failure, so a half-read one never reaches the caller. Its index in places is what the part
    // and event rows link to.
    r.tree->places.emplace_back().name = rows.Text();
  });
}

StoreResult ReadPlaceParts(Reading& r) {
  return ReadRows(r, TableId::kPlacePart, [&](TableRows& rows) {
    const int place = rows.RequiredLink(r.tree->places.size());
    if (!rows.Ok()) return;
    std::vector<std::string>& parts = r.tree->places[place].parts;
    // The number of parts read so far is the position this row is held to, so the rows of one
    // owner must come in order.
    rows.Position(parts.size());
    std::string part = rows.Text();
    if (rows.Ok()) parts.push_back(std::move(part));
  });
}

StoreResult ReadNotes(Reading& r) {
  return ReadRows(r, TableId::kNote, [&](TableRows& rows) {
    rows.Id();
    Note& note = r.tree->notes.emplace_back();
    note.xref = rows.Text();
    note.text = rows.Text();
  });
}

StoreResult ReadSources(Reading& r) {
  return ReadRows(r, TableId::kSource, [&](TableRows& rows) {
    rows.Id();
    Source& s = r.tree->sources.emplace_back();
    for (std::string* text :
         {&s.xref, &s.title, &s.author, &s.publication, &s.abbreviation, &s.text})
      *text = rows.Text();
  });
}

StoreResult ReadMedia(Reading& r) {
  return ReadRows(r, TableId::kMedia, [&](TableRows& rows) {
    rows.Id();
    Media& m = r.tree->media.emplace_back();
    for (std::string* text : {&m.xref, &m.file, &m.format, &m.title}) *text = rows.Text();
  });
}

char SexFromText(TableRows& rows) {
  const std::string text = rows.Text();
  if (text.empty()) return ' ';
  if (text == "M" || text == "F" || text == "U") return text[0];
  rows.Damage("sexe « " + text + " » inconnu");
  return ' ';
}

StoreResult ReadPersons(Reading& r) {
  return ReadRows(r, TableId::kPerson, [&](TableRows& rows) {
    rows.Id();
    Person& p = r.tree->persons.emplace_back();
    p.xref = rows.Text();
    p.uid = rows.Text();
    p.number = rows.Number();
    p.record_surname = rows.Text();
    p.record_given = rows.Text();
    p.sex = SexFromText(rows);
    p.restriction = rows.Text();
    // The bounds are those of the platform's long, which may have only 32 bits: a larger number
    // must be refused, not cut.
    p.line = rows.Integer(std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
  });
}

StoreResult ReadFamilies(Reading& r) {
  // The persons are all read by now, so this number is final for the husband and wife links.
  const size_t persons = r.tree->persons.size();
  return ReadRows(r, TableId::kFamily, [&](TableRows& rows) {
    rows.Id();
    Family& f = r.tree->families.emplace_back();
    f.xref = rows.Text();
    f.uid = rows.Text();
    f.number = rows.Number();
    f.husband = rows.Link(persons);
    f.wife = rows.Link(persons);
    f.restriction = rows.Text();
    f.line = rows.Integer(std::numeric_limits<long>::min(), std::numeric_limits<long>::max());
  });
}

StoreResult ReadNames(Reading& r) {
  return ReadRows(r, TableId::kPersonName, [&](TableRows& rows) {
    rows.Id();
    const int person = rows.RequiredLink(r.tree->persons.size());
    if (!rows.Ok()) return;
    std::vector<PersonName>& names = r.tree->persons[person].names;
    rows.Position(names.size());
    PersonName n;
    for (std::string* text : {&n.full, &n.type, &n.given, &n.surname, &n.surname_prefix,
                              &n.name_prefix, &n.suffix, &n.nickname})
      *text = rows.Text();
    // Only a row read well goes further, and then into both lists, so that r.names keeps one entry
    // per name.
    if (!rows.Ok()) return;
    // Taken before the push_back: with two names already there, the new one gets index 2.
    r.names.push_back({&names, names.size()});
    names.push_back(std::move(n));
  });
}

StoreResult ReadEvents(Reading& r) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, TableId::kEvent, [&](TableRows& rows) {
    rows.Id();
    const auto [kind, owner] = ReadOwner(rows, {t.persons.size(), t.families.size()});
    if (!rows.Ok()) return;
    // Kind 0 is a person and kind 1 a family because ReadOwner was given the counts in that order;
    // the two must change together.
    std::vector<Event>& events = kind == 0 ? t.persons[owner].events : t.families[owner].events;
    rows.Position(events.size());
    Event e;
    e.tag = rows.Text();
    e.type = rows.Text();
    e.value = rows.Text();
    Date& d = e.date;
    d.text = rows.Text();
    d.understood = rows.Flag();
    const std::string calendar = rows.Text();
    // After an unknown word d keeps its default calendar, but the test of rows.Ok() further down
    // drops the event.
    if (const auto c = CalendarFromText(calendar))
      d.calendar = *c;
    else
      rows.Damage("calendrier « " + calendar + " » inconnu");
    const std::string modifier = rows.Text();
    if (const auto m = ModifierFromText(modifier))
      d.modifier = *m;
    else
      rows.Damage("qualificatif de date « " + modifier + " » inconnu");
    // Months up to 13 in the Republican and Hebrew calendars, 12 in the Gregorian one.
    d.first = ReadDay(rows, 13);
    d.second = ReadDay(rows, 13);
    d.first_gregorian = ReadDay(rows, 12);
    d.second_gregorian = ReadDay(rows, 12);
    d.sort_day = rows.Int();
    d.phrase = rows.Text();
    e.place = rows.Link(t.places.size());
    e.age = rows.Text();
    e.cause = rows.Text();
    e.restriction = rows.Text();
    if (!rows.Ok()) return;
    r.events.push_back({&events, events.size()});
    events.push_back(std::move(e));
  });
}

// child, spouse_family and parent_family: lists of links, in their owner's order.
StoreResult ReadChildren(Reading& r) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, TableId::kChild, [&](TableRows& rows) {
    const int family = rows.RequiredLink(t.families.size());
    if (!rows.Ok()) return;
    std::vector<Child>& children = t.families[family].children;
    rows.Position(children.size());
    Child c;
    c.person = rows.RequiredLink(t.persons.size());
    c.relation = rows.Text();
    if (rows.Ok()) children.push_back(std::move(c));
  });
}

// Both tables are read as the same three columns: person, position, family. `families` picks the
// list of Person that is filled.
StoreResult ReadPersonFamilies(Reading& r, TableId table, std::vector<int> Person::*families) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, table, [&](TableRows& rows) {
    const int person = rows.RequiredLink(t.persons.size());
    if (!rows.Ok()) return;
    std::vector<int>& list = t.persons[person].*families;
    rows.Position(list.size());
    const int family = rows.RequiredLink(t.families.size());
    if (rows.Ok()) list.push_back(family);
  });
}

StoreResult ReadSpouseFamilies(Reading& r) {
  return ReadPersonFamilies(r, TableId::kSpouseFamily, &Person::spouse_families);
}

StoreResult ReadParentFamilies(Reading& r) {
  return ReadPersonFamilies(r, TableId::kParentFamily, &Person::parent_families);
}

StoreResult ReadCitations(Reading& r) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, TableId::kCitation, [&](TableRows& rows) {
    rows.Id();
    const auto [kind, owner] =
        ReadOwner(rows, {t.persons.size(), t.families.size(), r.events.size(), r.names.size()});
    if (!rows.Ok()) return;
    // Kinds 2 and 3 reach an event or a name through what ReadEvents and ReadNames left in r, so
    // both must have run. Those lists no longer grow, so the pointer to `citations` kept below
    // stays valid.
    std::vector<Citation>& citations = kind == 0   ? t.persons[owner].citations
                                       : kind == 1 ? t.families[owner].citations
                                       : kind == 2 ? At(r.events[owner]).citations
                                                   : At(r.names[owner]).citations;
    rows.Position(citations.size());
    Citation c;
    c.source = rows.Link(t.sources.size());
    c.page = rows.Text();
    c.text = rows.Text();
    c.quality = rows.Text();
    if (!rows.Ok()) return;
    r.citations.push_back({&citations, citations.size()});
    citations.push_back(std::move(c));
  });
}

StoreResult ReadNoteRefs(Reading& r) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, TableId::kNoteRef, [&](TableRows& rows) {
    rows.Id();
    // The note's column comes before the owner's; one test after both is enough, as the note is
    // not used until the end.
    const int note = rows.RequiredLink(t.notes.size());
    const auto [kind, owner] =
        ReadOwner(rows, {t.persons.size(), t.families.size(), r.events.size(), r.citations.size(),
                         t.sources.size()});
    if (!rows.Ok()) return;
    // Owner {3, 4} is the fifth citation read, wherever it sits in the model. Names are no owners
    // here, since PersonName has no notes.
    std::vector<int>& notes = kind == 0   ? t.persons[owner].notes
                              : kind == 1 ? t.families[owner].notes
                              : kind == 2 ? At(r.events[owner]).notes
                              : kind == 3 ? At(r.citations[owner]).notes
                                          : t.sources[owner].notes;
    rows.Position(notes.size());
    if (rows.Ok()) notes.push_back(note);
  });
}

StoreResult ReadMediaRefs(Reading& r) {
  FamilyTree& t = *r.tree;
  return ReadRows(r, TableId::kMediaRef, [&](TableRows& rows) {
    rows.Id();
    const int media = rows.RequiredLink(t.media.size());
    const auto [kind, owner] =
        ReadOwner(rows, {t.persons.size(), t.families.size(), r.events.size()});
    if (!rows.Ok()) return;
    std::vector<int>& list = kind == 0   ? t.persons[owner].media
                             : kind == 1 ? t.families[owner].media
                                         : At(r.events[owner]).media;
    rows.Position(list.size());
    if (rows.Ok()) list.push_back(media);
  });
}

// A table after those it links to.
constexpr StoreResult (*kTableReaders[])(Reading&) = {
    ReadHeader,         ReadPlaces,    ReadPlaceParts, ReadNotes,
    ReadSources,        ReadMedia,     ReadPersons,    ReadFamilies,
    ReadNames,          ReadEvents,    ReadChildren,   ReadSpouseFamilies,
    ReadParentFamilies, ReadCitations, ReadNoteRefs,   ReadMediaRefs,
};

}  // namespace

StoreResult ReadTreeFile(const std::string& path, FamilyTree* tree) {
  *tree = FamilyTree();
  // Lives until the return, because the read transaction ends with the connection: all the tables
  // must come from one state of the file.
  Connection connection;
  StoreResult result = OpenTreeFileForReading(path, &connection);
  // Made even when the open failed; db goes unused then, as the loop calls no reader.
  Reading reading{connection.db, tree, {}, {}, {}};
  for (const auto read : kTableReaders)
    if (result.status == StoreStatus::kOk) result = read(reading);
  // The caller gets the whole tree or an empty one. This also destroys the lists that `reading`
  // points into, so nothing may use it afterwards.
  if (result.status != StoreStatus::kOk) *tree = FamilyTree();
  return result;
}

}  // namespace tree
