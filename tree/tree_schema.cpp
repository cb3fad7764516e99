#include "tree/tree_schema.h"

#include <iterator>
#include <utility>

namespace tree {

namespace {

// In the order of TableId. Row ids: persons, families, places, notes, sources and media are
// numbered by their index in the model + 1; names, events and citations in the order they are
// written (each person's in turn, then each family's). Texts are '' where the model has none; a
// link that is none is NULL. `position` counts from 1 within the owner, in the model's order.
// The enums' CHECK constraints are chains of comparisons, not IN lists: SQLite builds a table
// for an IN list of more than two values each time the INSERT runs, that is for every row.
constexpr TableSchema kTables[] = {
    {"header", R"(CREATE TABLE header (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  title TEXT NOT NULL,
  source_program TEXT NOT NULL,
  gedcom_version TEXT NOT NULL,
  charset TEXT NOT NULL,
  language TEXT NOT NULL,
  file_name TEXT NOT NULL,
  folder TEXT NOT NULL
))",
     "id"},
    {"place", R"(CREATE TABLE place (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL
))",
     "id"},
    {"place_part", R"(CREATE TABLE place_part (
  place_id INTEGER NOT NULL REFERENCES place (id),
  position INTEGER NOT NULL,
  part TEXT NOT NULL,
  PRIMARY KEY (place_id, position)
) WITHOUT ROWID)",
     "place_id, position"},
    {"note", R"(CREATE TABLE note (
  id INTEGER PRIMARY KEY,
  xref TEXT NOT NULL,
  text TEXT NOT NULL
))",
     "id"},
    {"source", R"(CREATE TABLE source (
  id INTEGER PRIMARY KEY,
  xref TEXT NOT NULL,
  title TEXT NOT NULL,
  author TEXT NOT NULL,
  publication TEXT NOT NULL,
  abbreviation TEXT NOT NULL,
  text TEXT NOT NULL
))",
     "id"},
    {"media", R"(CREATE TABLE media (
  id INTEGER PRIMARY KEY,
  xref TEXT NOT NULL,
  file TEXT NOT NULL,
  format TEXT NOT NULL,
  title TEXT NOT NULL
))",
     "id"},
    {"person", R"(CREATE TABLE person (
  id INTEGER PRIMARY KEY,
  xref TEXT NOT NULL,
  uid TEXT NOT NULL,
  number INTEGER CHECK (number > 0),
  record_surname TEXT NOT NULL,
  record_given TEXT NOT NULL,
  sex TEXT NOT NULL CHECK (sex = 'M' OR sex = 'F' OR sex = 'U' OR sex = ''),
  restriction TEXT NOT NULL,
  line INTEGER NOT NULL
))",
     "id"},
    {"family", R"(CREATE TABLE family (
  id INTEGER PRIMARY KEY,
  xref TEXT NOT NULL,
  uid TEXT NOT NULL,
  number INTEGER CHECK (number > 0),
  husband_id INTEGER REFERENCES person (id),
  wife_id INTEGER REFERENCES person (id),
  restriction TEXT NOT NULL,
  line INTEGER NOT NULL
))",
     "id"},
    {"person_name", R"(CREATE TABLE person_name (
  id INTEGER PRIMARY KEY,
  person_id INTEGER NOT NULL REFERENCES person (id),
  position INTEGER NOT NULL,
  full_name TEXT NOT NULL,
  type TEXT NOT NULL,
  given TEXT NOT NULL,
  surname TEXT NOT NULL,
  surname_prefix TEXT NOT NULL,
  name_prefix TEXT NOT NULL,
  suffix TEXT NOT NULL,
  nickname TEXT NOT NULL
))",
     "id"},
    {"event", R"(CREATE TABLE event (
  id INTEGER PRIMARY KEY,
  person_id INTEGER REFERENCES person (id),
  family_id INTEGER REFERENCES family (id),
  position INTEGER NOT NULL,
  tag TEXT NOT NULL,
  type TEXT NOT NULL,
  value TEXT NOT NULL,
  date_text TEXT NOT NULL,
  date_understood INTEGER NOT NULL CHECK (date_understood IN (0, 1)),
  calendar TEXT NOT NULL
    CHECK (calendar = 'gregorian' OR calendar = 'julian' OR calendar = 'french_r' OR
           calendar = 'hebrew' OR calendar = 'other'),
  modifier TEXT NOT NULL
    CHECK (modifier = 'none' OR modifier = 'about' OR modifier = 'calculated' OR
           modifier = 'estimated' OR modifier = 'before' OR modifier = 'after' OR
           modifier = 'between' OR modifier = 'from' OR modifier = 'to' OR
           modifier = 'from_to' OR modifier = 'interpreted'),
  first_day INTEGER NOT NULL,
  first_month INTEGER NOT NULL,
  first_year INTEGER NOT NULL,
  second_day INTEGER NOT NULL,
  second_month INTEGER NOT NULL,
  second_year INTEGER NOT NULL,
  gregorian_first_day INTEGER NOT NULL,
  gregorian_first_month INTEGER NOT NULL,
  gregorian_first_year INTEGER NOT NULL,
  gregorian_second_day INTEGER NOT NULL,
  gregorian_second_month INTEGER NOT NULL,
  gregorian_second_year INTEGER NOT NULL,
  sort_day INTEGER NOT NULL,
  date_phrase TEXT NOT NULL,
  place_id INTEGER REFERENCES place (id),
  age TEXT NOT NULL,
  cause TEXT NOT NULL,
  restriction TEXT NOT NULL,
  CHECK ((person_id IS NOT NULL) + (family_id IS NOT NULL) = 1)
))",
     "id"},
    {"child", R"(CREATE TABLE child (
  family_id INTEGER NOT NULL REFERENCES family (id),
  position INTEGER NOT NULL,
  person_id INTEGER NOT NULL REFERENCES person (id),
  relation TEXT NOT NULL,
  PRIMARY KEY (family_id, position)
) WITHOUT ROWID)",
     "family_id, position"},
    {"spouse_family", R"(CREATE TABLE spouse_family (
  person_id INTEGER NOT NULL REFERENCES person (id),
  position INTEGER NOT NULL,
  family_id INTEGER NOT NULL REFERENCES family (id),
  PRIMARY KEY (person_id, position)
) WITHOUT ROWID)",
     "person_id, position"},
    {"parent_family", R"(CREATE TABLE parent_family (
  person_id INTEGER NOT NULL REFERENCES person (id),
  position INTEGER NOT NULL,
  family_id INTEGER NOT NULL REFERENCES family (id),
  PRIMARY KEY (person_id, position)
) WITHOUT ROWID)",
     "person_id, position"},
    {"citation", R"(CREATE TABLE citation (
  id INTEGER PRIMARY KEY,
  person_id INTEGER REFERENCES person (id),
  family_id INTEGER REFERENCES family (id),
  event_id INTEGER REFERENCES event (id),
  name_id INTEGER REFERENCES person_name (id),
  position INTEGER NOT NULL,
  source_id INTEGER REFERENCES source (id),
  page TEXT NOT NULL,
  text TEXT NOT NULL,
  quality TEXT NOT NULL,
  CHECK ((person_id IS NOT NULL) + (family_id IS NOT NULL) + (event_id IS NOT NULL) +
         (name_id IS NOT NULL) = 1)
))",
     "id"},
    {"note_ref", R"(CREATE TABLE note_ref (
  id INTEGER PRIMARY KEY,
  note_id INTEGER NOT NULL REFERENCES note (id),
  person_id INTEGER REFERENCES person (id),
  family_id INTEGER REFERENCES family (id),
  event_id INTEGER REFERENCES event (id),
  citation_id INTEGER REFERENCES citation (id),
  source_id INTEGER REFERENCES source (id),
  position INTEGER NOT NULL,
  CHECK ((person_id IS NOT NULL) + (family_id IS NOT NULL) + (event_id IS NOT NULL) +
         (citation_id IS NOT NULL) + (source_id IS NOT NULL) = 1)
))",
     "id"},
    {"media_ref", R"(CREATE TABLE media_ref (
  id INTEGER PRIMARY KEY,
  media_id INTEGER NOT NULL REFERENCES media (id),
  person_id INTEGER REFERENCES person (id),
  family_id INTEGER REFERENCES family (id),
  event_id INTEGER REFERENCES event (id),
  position INTEGER NOT NULL,
  CHECK ((person_id IS NOT NULL) + (family_id IS NOT NULL) + (event_id IS NOT NULL) = 1)
))",
     "id"},
};

// What a user asks most: events by their person or family (partial indexes: each leaves out
// the other owner's rows), children by person, a person by identifier, names by surname, places
// by name; children by family and a person's families are primary keys already. Each index
// costs time at every import: none for what a scan of a table answers about as fast.
constexpr std::string_view kIndexes[] = {
    "CREATE INDEX person_by_xref ON person (xref)",
    "CREATE INDEX person_by_uid ON person (uid)",
    "CREATE INDEX person_name_by_surname ON person_name (surname)",
    "CREATE INDEX event_by_person ON event (person_id, position) WHERE person_id IS NOT NULL",
    "CREATE INDEX event_by_family ON event (family_id, position) WHERE family_id IS NOT NULL",
    "CREATE INDEX child_by_person ON child (person_id)",
    "CREATE INDEX place_by_name ON place (name)",
};

constexpr std::pair<Calendar, std::string_view> kCalendars[] = {
    {Calendar::kGregorian, "gregorian"},
    {Calendar::kJulian, "julian"},
    {Calendar::kFrenchRepublican, "french_r"},
    {Calendar::kHebrew, "hebrew"},
    {Calendar::kOther, "other"},
};

constexpr std::pair<DateModifier, std::string_view> kModifiers[] = {
    {DateModifier::kNone, "none"},
    {DateModifier::kAbout, "about"},
    {DateModifier::kCalculated, "calculated"},
    {DateModifier::kEstimated, "estimated"},
    {DateModifier::kBefore, "before"},
    {DateModifier::kAfter, "after"},
    {DateModifier::kBetween, "between"},
    {DateModifier::kFrom, "from"},
    {DateModifier::kTo, "to"},
    {DateModifier::kFromTo, "from_to"},
    {DateModifier::kInterpreted, "interpreted"},
};

template <typename Enum, size_t N>
std::string_view TextOf(const std::pair<Enum, std::string_view> (&table)[N], Enum value) {
  for (const auto& [e, text] : table)
    if (e == value) return text;
  return "";  // a value outside the enum: the CHECK constraint refuses it
}

template <typename Enum, size_t N>
std::optional<Enum> ValueOf(const std::pair<Enum, std::string_view> (&table)[N],
                            std::string_view text) {
  for (const auto& [e, t] : table)
    if (t == text) return e;
  return std::nullopt;
}

}  // namespace

static_assert(std::size(kTables) == kTableCount);

std::span<const TableSchema, kTableCount> TreeTables() {
  return kTables;
}

const TableSchema& TreeTable(TableId table) {
  return kTables[static_cast<size_t>(table)];
}

std::span<const std::string_view> TreeIndexes() {
  return kIndexes;
}

std::string_view CalendarText(Calendar calendar) {
  return TextOf(kCalendars, calendar);
}
std::string_view ModifierText(DateModifier modifier) {
  return TextOf(kModifiers, modifier);
}
std::optional<Calendar> CalendarFromText(std::string_view text) {
  return ValueOf(kCalendars, text);
}
std::optional<DateModifier> ModifierFromText(std::string_view text) {
  return ValueOf(kModifiers, text);
}

}  // namespace tree
