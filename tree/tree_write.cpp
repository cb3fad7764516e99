// WriteTreeFile: the whole tree into a fresh SQLite database, one table after the other, in one
// transaction.
#include <initializer_list>
#include <string>

#include "tree/row_insert.h"
#include "tree/sqlite_handles.h"
#include "tree/store_errors.h"
#include "tree/tree_owners.h"
#include "tree/tree_schema.h"
#include "tree/tree_store.h"

namespace tree {

const char* const kTreeFileName = "GEDCOM.sqlite";

namespace {

// Each Write* fills one table through its prepared INSERT: SQLITE_DONE, or the failure.

// The owner columns of a table that rows of several kinds own (exactly one is not NULL).
void BindOwner(RowValues& row, Owner owner, std::initializer_list<OwnerKind> columns) {
  for (const OwnerKind kind : columns) kind == owner.kind ? row.Integer(owner.id) : row.Null();
}

void BindDay(RowValues& row, const DayMonthYear& day) {
  row.Integer(day.day);
  row.Integer(day.month);
  row.Integer(day.year);
}

int WriteHeader(const FamilyTree& tree, sqlite3_stmt* stmt) {
  const Header& h = tree.header;
  RowValues row(stmt);
  row.Integer(1);
  for (const std::string* text : {&h.title, &h.source_program, &h.gedcom_version, &h.charset,
                                  &h.language, &h.file_name, &h.folder})
    row.Text(*text);
  if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  return SQLITE_DONE;
}

int WritePlaces(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.places.size(); ++i) {
    row.Link(static_cast<int>(i));
    row.Text(tree.places[i].name);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WritePlaceParts(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.places.size(); ++i)
    for (size_t k = 0; k < tree.places[i].parts.size(); ++k) {
      row.Link(static_cast<int>(i));
      row.Integer(static_cast<int64_t>(k) + 1);
      row.Text(tree.places[i].parts[k]);
      if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
    }
  return SQLITE_DONE;
}

int WriteNotes(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.notes.size(); ++i) {
    row.Link(static_cast<int>(i));
    row.Text(tree.notes[i].xref);
    row.Text(tree.notes[i].text);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteSources(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.sources.size(); ++i) {
    const Source& s = tree.sources[i];
    row.Link(static_cast<int>(i));
    for (const std::string* text :
         {&s.xref, &s.title, &s.author, &s.publication, &s.abbreviation, &s.text})
      row.Text(*text);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteMedia(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.media.size(); ++i) {
    const Media& m = tree.media[i];
    row.Link(static_cast<int>(i));
    for (const std::string* text : {&m.xref, &m.file, &m.format, &m.title}) row.Text(*text);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WritePersons(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const Person& p = tree.persons[i];
    row.Link(static_cast<int>(i));
    row.Text(p.xref);
    row.Text(p.uid);
    row.Number(p.number);
    row.Text(p.record_surname);
    row.Text(p.record_given);
    row.Text(p.sex == ' ' ? std::string_view() : std::string_view(&p.sex, 1));
    row.Text(p.restriction);
    row.Integer(p.line);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteFamilies(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.families.size(); ++i) {
    const Family& f = tree.families[i];
    row.Link(static_cast<int>(i));
    row.Text(f.xref);
    row.Text(f.uid);
    row.Number(f.number);
    row.Link(f.husband);
    row.Link(f.wife);
    row.Text(f.restriction);
    row.Integer(f.line);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteNames(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  int64_t id = 0;
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const std::vector<PersonName>& names = tree.persons[i].names;
    for (size_t k = 0; k < names.size(); ++k) {
      const PersonName& n = names[k];
      row.Integer(++id);
      row.Link(static_cast<int>(i));
      row.Integer(static_cast<int64_t>(k) + 1);
      for (const std::string* text : {&n.full, &n.type, &n.given, &n.surname, &n.surname_prefix,
                                      &n.name_prefix, &n.suffix, &n.nickname})
        row.Text(*text);
      if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
    }
  }
  return SQLITE_DONE;
}

// The events of one person or family (`owner`), continuing the numbering from *id.
int WriteEventsOf(const std::vector<Event>& events, Owner owner, int64_t* id, RowValues& row) {
  for (size_t k = 0; k < events.size(); ++k) {
    const Event& e = events[k];
    const Date& d = e.date;
    row.Integer(++*id);
    BindOwner(row, owner, {OwnerKind::kPerson, OwnerKind::kFamily});
    row.Integer(static_cast<int64_t>(k) + 1);
    row.Text(e.tag);
    row.Text(e.type);
    row.Text(e.value);
    row.Text(d.text);
    row.Integer(d.understood ? 1 : 0);
    row.Text(CalendarText(d.calendar));
    row.Text(ModifierText(d.modifier));
    for (const DayMonthYear* day : {&d.first, &d.second, &d.first_gregorian, &d.second_gregorian})
      BindDay(row, *day);
    row.Integer(d.sort_day);
    row.Text(d.phrase);
    row.Link(e.place);
    row.Text(e.age);
    row.Text(e.cause);
    row.Text(e.restriction);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteEvents(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  int64_t id = 0;
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const Owner owner{OwnerKind::kPerson, static_cast<int64_t>(i) + 1};
    if (const int rc = WriteEventsOf(tree.persons[i].events, owner, &id, row); rc != SQLITE_DONE)
      return rc;
  }
  for (size_t i = 0; i < tree.families.size(); ++i) {
    const Owner owner{OwnerKind::kFamily, static_cast<int64_t>(i) + 1};
    if (const int rc = WriteEventsOf(tree.families[i].events, owner, &id, row); rc != SQLITE_DONE)
      return rc;
  }
  return SQLITE_DONE;
}

int WriteChildren(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.families.size(); ++i) {
    const std::vector<Child>& children = tree.families[i].children;
    for (size_t k = 0; k < children.size(); ++k) {
      row.Link(static_cast<int>(i));
      row.Integer(static_cast<int64_t>(k) + 1);
      row.Link(children[k].person);
      row.Text(children[k].relation);
      if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
    }
  }
  return SQLITE_DONE;
}

// spouse_family or parent_family: a person's families of one kind, in the person's order.
int WritePersonFamilies(const FamilyTree& tree, std::vector<int> Person::*families,
                        sqlite3_stmt* stmt) {
  RowValues row(stmt);
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const std::vector<int>& list = tree.persons[i].*families;
    for (size_t k = 0; k < list.size(); ++k) {
      row.Link(static_cast<int>(i));
      row.Integer(static_cast<int64_t>(k) + 1);
      row.Link(list[k]);
      if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
    }
  }
  return SQLITE_DONE;
}

int WriteSpouseFamilies(const FamilyTree& tree, sqlite3_stmt* stmt) {
  return WritePersonFamilies(tree, &Person::spouse_families, stmt);
}

int WriteParentFamilies(const FamilyTree& tree, sqlite3_stmt* stmt) {
  return WritePersonFamilies(tree, &Person::parent_families, stmt);
}

int WriteCitations(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  int64_t id = 0;
  int rc = SQLITE_DONE;
  ForEachOwner(tree, [&](const OwnedLists& lists) {
    for (size_t k = 0; k < lists.citations->size(); ++k) {
      const Citation& c = (*lists.citations)[k];
      row.Integer(++id);
      BindOwner(row, lists.owner,
                {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent, OwnerKind::kName});
      row.Integer(static_cast<int64_t>(k) + 1);
      row.Link(c.source);
      row.Text(c.page);
      row.Text(c.text);
      row.Text(c.quality);
      if ((rc = row.Insert()) != SQLITE_DONE) return false;
    }
    return true;
  });
  return rc;
}

// The note_ref rows of one owner's notes, continuing the numbering from *id.
int WriteNoteRefsOf(const std::vector<int>& notes, Owner owner, int64_t* id, RowValues& row) {
  for (size_t k = 0; k < notes.size(); ++k) {
    row.Integer(++*id);
    row.Link(notes[k]);
    BindOwner(row, owner,
              {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent, OwnerKind::kCitation,
               OwnerKind::kSource});
    row.Integer(static_cast<int64_t>(k) + 1);
    if (const int rc = row.Insert(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int WriteNoteRefs(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  int64_t id = 0;
  for (size_t i = 0; i < tree.sources.size(); ++i) {
    const Owner owner{OwnerKind::kSource, static_cast<int64_t>(i) + 1};
    if (const int rc = WriteNoteRefsOf(tree.sources[i].notes, owner, &id, row); rc != SQLITE_DONE)
      return rc;
  }
  int64_t citation_id = 0;
  int rc = SQLITE_DONE;
  ForEachOwner(tree, [&](const OwnedLists& lists) {
    if (lists.notes != nullptr) rc = WriteNoteRefsOf(*lists.notes, lists.owner, &id, row);
    for (size_t k = 0; k < lists.citations->size() && rc == SQLITE_DONE; ++k)
      rc = WriteNoteRefsOf((*lists.citations)[k].notes, {OwnerKind::kCitation, ++citation_id}, &id,
                           row);
    return rc == SQLITE_DONE;
  });
  return rc;
}

int WriteMediaRefs(const FamilyTree& tree, sqlite3_stmt* stmt) {
  RowValues row(stmt);
  int64_t id = 0;
  int rc = SQLITE_DONE;
  ForEachOwner(tree, [&](const OwnedLists& lists) {
    if (lists.media == nullptr) return true;
    for (size_t k = 0; k < lists.media->size(); ++k) {
      row.Integer(++id);
      row.Link((*lists.media)[k]);
      BindOwner(row, lists.owner, {OwnerKind::kPerson, OwnerKind::kFamily, OwnerKind::kEvent});
      row.Integer(static_cast<int64_t>(k) + 1);
      if ((rc = row.Insert()) != SQLITE_DONE) return false;
    }
    return true;
  });
  return rc;
}

// Each table with what fills it, a table after those it refers to.
struct TableWriter {
  std::string_view table;
  int (*write)(const FamilyTree&, sqlite3_stmt*);
};

constexpr TableWriter kTableWriters[] = {
    {"header", WriteHeader},
    {"place", WritePlaces},
    {"place_part", WritePlaceParts},
    {"note", WriteNotes},
    {"source", WriteSources},
    {"media", WriteMedia},
    {"person", WritePersons},
    {"family", WriteFamilies},
    {"person_name", WriteNames},
    {"event", WriteEvents},
    {"child", WriteChildren},
    {"spouse_family", WriteSpouseFamilies},
    {"parent_family", WriteParentFamilies},
    {"citation", WriteCitations},
    {"note_ref", WriteNoteRefs},
    {"media_ref", WriteMediaRefs},
};

}  // namespace

StoreResult WriteTreeFile(const std::string& path, const FamilyTree& tree) {
  if (const std::string_view unusable = UnusablePath(path); !unusable.empty())
    return {StoreStatus::kCannotOpen, "ouverture : " + std::string(unusable)};
  Connection connection;
  const int opened = OpenDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &connection);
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
  // has no old pages to keep), and nothing is synced here. The foreign keys check every link
  // of the model as it goes in.
  for (const std::string_view pragma :
       {"PRAGMA journal_mode = MEMORY", "PRAGMA synchronous = OFF", "PRAGMA foreign_keys = ON"})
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
  for (const TableSchema& table : TreeTables())
    if (const int rc = Execute(db, table.create); rc != SQLITE_OK)
      return failed("création de la table " + std::string(table.name), rc);
  for (const TableWriter& writer : kTableWriters) {
    Statement insert;
    int rc = PrepareInsert(db, writer.table, &insert);
    if (rc == SQLITE_OK) rc = writer.write(tree, insert.stmt);
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
      return failed("écriture de la table " + std::string(writer.table), rc);
  }
  for (const std::string_view index : TreeIndexes())
    if (const int rc = Execute(db, index); rc != SQLITE_OK) return failed("création des index", rc);
  if (const int rc = Execute(db, "COMMIT"); rc != SQLITE_OK) return failed("fin de l'écriture", rc);
  return {};
}

}  // namespace tree
