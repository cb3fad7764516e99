// WriteTreeFile: the whole tree into a fresh SQLite database in one transaction. The model is
// walked once, each record with everything it holds (a person with its names, events,
// citations, ...): every table is filled at the same time, through one INSERT each.
#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "tree/row_insert.h"
#include "tree/sqlite_handles.h"
#include "tree/store_errors.h"
#include "tree/tree_links.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace tree {

const char* const kTreeFileName = "GEDCOM.sqlite";

namespace {

enum class OwnerKind { kPerson, kFamily, kEvent, kName, kCitation, kSource };

// The row that owns a name, event, citation, note or media reference.
struct Owner {
  OwnerKind kind;
  int64_t id;
};

// The INSERT of every table, and the row ids given so far to the rows of the numbered child
// tables (names, events and citations are linked to by id).
struct Writer {
  std::array<Statement, kTableCount> statements;
  std::vector<RowValues> rows;  // by TableId
  int64_t names = 0, events = 0, citations = 0, note_refs = 0, media_refs = 0;
  TableId failed_table = TableId::kHeader;
  int rc = SQLITE_DONE;

  RowValues& Row(TableId table) { return rows[static_cast<size_t>(table)]; }
  // Ends a row of `table`: false when inserting failed (failed_table and rc say how).
  bool End(TableId table) { return Done(table, Row(table).EndRow()); }
  bool Done(TableId table, int result) {
    if (result == SQLITE_DONE) return true;
    failed_table = table;
    rc = result;
    return false;
  }
};

// The owner columns of a table whose rows have owners of several kinds (exactly one is set).
void BindOwner(RowValues& row, Owner owner, std::initializer_list<OwnerKind> columns) {
  for (const OwnerKind kind : columns) kind == owner.kind ? row.Integer(owner.id) : row.Null();
}

void BindTexts(RowValues& row, std::initializer_list<const std::string*> texts) {
  for (const std::string* text : texts) row.Text(*text);
}

int64_t Position(size_t index) {
  return static_cast<int64_t>(index) + 1;
}

// note_ref or media_ref rows: an owner's links to notes or media, numbered from *id on.
bool WriteRefs(Writer& w, TableId table, int64_t* id, const std::vector<int>& targets, Owner owner,
               std::initializer_list<OwnerKind> owner_columns) {
  RowValues& row = w.Row(table);
  for (size_t k = 0; k < targets.size(); ++k) {
    row.Integer(++*id);
    row.Link(targets[k]);
    BindOwner(row, owner, owner_columns);
    row.Integer(Position(k));
    if (!w.End(table)) return false;
  }
  return true;
}

bool WriteNoteRefs(Writer& w, const std::vector<int>& notes, Owner owner) {
  return WriteRefs(w, TableId::kNoteRef, &w.note_refs, notes, owner,
                   {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent, OwnerKind::kCitation,
                    OwnerKind::kSource});
}

bool WriteCitations(Writer& w, const std::vector<Citation>& citations, Owner owner) {
  RowValues& row = w.Row(TableId::kCitation);
  for (size_t k = 0; k < citations.size(); ++k) {
    const Citation& c = citations[k];
    row.Integer(++w.citations);
    BindOwner(row, owner,
              {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent, OwnerKind::kName});
    row.Integer(Position(k));
    row.Link(c.source);
    BindTexts(row, {&c.page, &c.text, &c.quality});
    if (!w.End(TableId::kCitation) ||
        !WriteNoteRefs(w, c.notes, {OwnerKind::kCitation, w.citations}))
      return false;
  }
  return true;
}

// The notes, citations and media of a person, a family or an event.
bool WriteAttached(Writer& w, const std::vector<int>& notes, const std::vector<Citation>& citations,
                   const std::vector<int>& media, Owner owner) {
  return WriteNoteRefs(w, notes, owner) && WriteCitations(w, citations, owner) &&
         WriteRefs(w, TableId::kMediaRef, &w.media_refs, media, owner,
                   {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent});
}

bool WriteEvents(Writer& w, const std::vector<Event>& events, Owner owner) {
  RowValues& row = w.Row(TableId::kEvent);
  for (size_t k = 0; k < events.size(); ++k) {
    const Event& e = events[k];
    const Date& d = e.date;
    row.Integer(++w.events);
    BindOwner(row, owner, {OwnerKind::kPerson, OwnerKind::kFamily});
    row.Integer(Position(k));
    BindTexts(row, {&e.tag, &e.type, &e.value, &d.text});
    row.Integer(d.understood ? 1 : 0);
    row.Text(CalendarText(d.calendar));
    row.Text(ModifierText(d.modifier));
    for (const DayMonthYear* day : {&d.first, &d.second, &d.first_gregorian, &d.second_gregorian})
      for (const int part : {day->day, day->month, day->year}) row.Integer(part);
    row.Integer(d.sort_day);
    row.Text(d.phrase);
    row.Link(e.place);
    BindTexts(row, {&e.age, &e.cause, &e.restriction});
    if (!w.End(TableId::kEvent) ||
        !WriteAttached(w, e.notes, e.citations, e.media, {OwnerKind::kEvent, w.events}))
      return false;
  }
  return true;
}

// spouse_family or parent_family rows of a person.
bool WritePersonFamilies(Writer& w, TableId table, const std::vector<int>& families,
                         int64_t person) {
  RowValues& row = w.Row(table);
  for (size_t k = 0; k < families.size(); ++k) {
    row.Integer(person);
    row.Integer(Position(k));
    row.Link(families[k]);
    if (!w.End(table)) return false;
  }
  return true;
}

bool WritePerson(Writer& w, const Person& p, int64_t id) {
  RowValues& row = w.Row(TableId::kPerson);
  row.Integer(id);
  BindTexts(row, {&p.xref, &p.uid});
  row.Number(p.number);
  BindTexts(row, {&p.record_surname, &p.record_given});
  row.Text(p.sex == ' ' ? std::string_view() : std::string_view(&p.sex, 1));
  row.Text(p.restriction);
  row.Integer(p.line);
  if (!w.End(TableId::kPerson)) return false;

  RowValues& names = w.Row(TableId::kPersonName);
  for (size_t k = 0; k < p.names.size(); ++k) {
    const PersonName& n = p.names[k];
    names.Integer(++w.names);
    names.Integer(id);
    names.Integer(Position(k));
    BindTexts(names, {&n.full, &n.type, &n.given, &n.surname, &n.surname_prefix, &n.name_prefix,
                      &n.suffix, &n.nickname});
    if (!w.End(TableId::kPersonName) ||
        !WriteCitations(w, n.citations, {OwnerKind::kName, w.names}))
      return false;
  }
  const Owner owner{OwnerKind::kPerson, id};
  return WriteEvents(w, p.events, owner) &&
         WritePersonFamilies(w, TableId::kSpouseFamily, p.spouse_families, id) &&
         WritePersonFamilies(w, TableId::kParentFamily, p.parent_families, id) &&
         WriteAttached(w, p.notes, p.citations, p.media, owner);
}

bool WriteFamily(Writer& w, const Family& f, int64_t id) {
  RowValues& row = w.Row(TableId::kFamily);
  row.Integer(id);
  BindTexts(row, {&f.xref, &f.uid});
  row.Number(f.number);
  row.Link(f.husband);
  row.Link(f.wife);
  row.Text(f.restriction);
  row.Integer(f.line);
  if (!w.End(TableId::kFamily)) return false;

  RowValues& children = w.Row(TableId::kChild);
  for (size_t k = 0; k < f.children.size(); ++k) {
    children.Integer(id);
    children.Integer(Position(k));
    children.Link(f.children[k].person);
    children.Text(f.children[k].relation);
    if (!w.End(TableId::kChild)) return false;
  }
  const Owner owner{OwnerKind::kFamily, id};
  return WriteEvents(w, f.events, owner) && WriteAttached(w, f.notes, f.citations, f.media, owner);
}

// The header and the records that others link to.
bool WriteRecords(Writer& w, const FamilyTree& t) {
  const Header& h = t.header;
  RowValues& header = w.Row(TableId::kHeader);
  header.Integer(1);
  BindTexts(header, {&h.title, &h.source_program, &h.gedcom_version, &h.charset, &h.language,
                     &h.file_name, &h.folder});
  if (!w.End(TableId::kHeader)) return false;
  for (size_t i = 0; i < t.places.size(); ++i) {
    w.Row(TableId::kPlace).Integer(Position(i));
    w.Row(TableId::kPlace).Text(t.places[i].name);
    if (!w.End(TableId::kPlace)) return false;
    for (size_t k = 0; k < t.places[i].parts.size(); ++k) {
      RowValues& part = w.Row(TableId::kPlacePart);
      part.Integer(Position(i));
      part.Integer(Position(k));
      part.Text(t.places[i].parts[k]);
      if (!w.End(TableId::kPlacePart)) return false;
    }
  }
  for (size_t i = 0; i < t.notes.size(); ++i) {
    RowValues& note = w.Row(TableId::kNote);
    note.Integer(Position(i));
    BindTexts(note, {&t.notes[i].xref, &t.notes[i].text});
    if (!w.End(TableId::kNote)) return false;
  }
  for (size_t i = 0; i < t.sources.size(); ++i) {
    const Source& s = t.sources[i];
    RowValues& source = w.Row(TableId::kSource);
    source.Integer(Position(i));
    BindTexts(source, {&s.xref, &s.title, &s.author, &s.publication, &s.abbreviation, &s.text});
    if (!w.End(TableId::kSource) || !WriteNoteRefs(w, s.notes, {OwnerKind::kSource, Position(i)}))
      return false;
  }
  for (size_t i = 0; i < t.media.size(); ++i) {
    const Media& m = t.media[i];
    RowValues& media = w.Row(TableId::kMedia);
    media.Integer(Position(i));
    BindTexts(media, {&m.xref, &m.file, &m.format, &m.title});
    if (!w.End(TableId::kMedia)) return false;
  }
  return true;
}

bool WriteTree(Writer& w, const FamilyTree& t) {
  if (!WriteRecords(w, t)) return false;
  for (size_t i = 0; i < t.persons.size(); ++i)
    if (!WritePerson(w, t.persons[i], Position(i))) return false;
  for (size_t i = 0; i < t.families.size(); ++i)
    if (!WriteFamily(w, t.families[i], Position(i))) return false;
  for (size_t table = 0; table < kTableCount; ++table)
    if (!w.Done(static_cast<TableId>(table), w.rows[table].Flush())) return false;
  return true;
}

}  // namespace

StoreResult WriteTreeFile(const std::string& path, const FamilyTree& tree) {
  if (const std::string_view unusable = UnusablePath(path); !unusable.empty())
    return {StoreStatus::kCannotOpen, "ouverture : " + std::string(unusable)};
  // SQLite could check the links as the rows go in (foreign_keys), at a third of the time the
  // whole write takes; checking the model first costs next to nothing and names the record.
  if (const std::string bad = FirstLinkOutOfRange(tree); !bad.empty())
    return {StoreStatus::kCannotWrite, "arbre incohérent, rien n'est écrit : " + bad};
  Connection connection;
  const int opened = OpenDatabase(
      path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, &connection);
  sqlite3* db = connection.db;
  if (opened != SQLITE_OK) return Failure(StoreStatus::kCannotOpen, "ouverture", db, opened);
  const auto failed = [db](const std::string& what, int rc) {
    StoreResult result = Failure(StoreStatus::kCannotWrite, what, db, rc);
    Execute(db, "ROLLBACK");  // an empty database where it can; the caller discards it anyway
    return result;
  };

  // The file is the caller's temporary, discarded on any failure and synced by the caller
  // before it takes its place: a journal file beside it would only be one more file to leave
  // behind, so the rollback journal stays in memory (it holds next to nothing: a new database
  // has no old pages to keep), and nothing is synced here. Pages of 16 KiB write a large tree
  // a tenth faster than the 4 KiB default, for a few more MB of memory.
  for (const std::string_view pragma :
       {"PRAGMA page_size = 16384", "PRAGMA journal_mode = MEMORY", "PRAGMA synchronous = OFF"})
    if (const int rc = Execute(db, pragma); rc != SQLITE_OK) return failed("préparation", rc);
  {
    Statement any_table;
    int rc = Prepare(db, "SELECT 1 FROM sqlite_schema LIMIT 1", &any_table);
    if (rc == SQLITE_OK) rc = sqlite3_step(any_table.stmt);
    if (rc == SQLITE_ROW)
      return {StoreStatus::kCannotWrite, "préparation : le fichier contient déjà une base"};
    if (rc != SQLITE_DONE) return failed("préparation", rc);
  }

  if (const int rc = Execute(db, "BEGIN"); rc != SQLITE_OK) return failed("préparation", rc);
  const std::string identity[] = {"PRAGMA application_id = " + std::to_string(kTreeApplicationId),
                                  "PRAGMA user_version = " + std::to_string(kTreeSchemaVersion)};
  for (const std::string& pragma : identity)
    if (const int rc = Execute(db, pragma); rc != SQLITE_OK) return failed("préparation", rc);
  Writer writer;
  for (const TableSchema& table : TreeTables()) {
    const std::string what = "création de la table " + std::string(table.name);
    if (const int rc = Execute(db, table.create); rc != SQLITE_OK) return failed(what, rc);
    Statement& insert = writer.statements[writer.rows.size()];
    int columns = 0;
    if (const int rc = PrepareInsert(db, table.name, &insert, &columns); rc != SQLITE_OK)
      return failed(what, rc);
    writer.rows.emplace_back(insert.stmt, columns);
  }
  if (!WriteTree(writer, tree))
    return failed("écriture de la table " + std::string(TreeTable(writer.failed_table).name),
                  writer.rc);
  for (const std::string_view index : TreeIndexes())
    if (const int rc = Execute(db, index); rc != SQLITE_OK) return failed("création des index", rc);
  if (const int rc = Execute(db, "COMMIT"); rc != SQLITE_OK) return failed("fin de l'écriture", rc);
  return {};
}

}  // namespace tree
