#pragma once
// The schema of GEDCOM.sqlite, version kTreeSchemaVersion (the README describes it for users):
// the statements that create it, and the short texts that stand for the model's enums.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tree/tree_model.h"

namespace tree {

// PRAGMA application_id of our files ("GDTR"): tells them apart from any other SQLite database.
constexpr int32_t kTreeApplicationId = 0x47445452;

// One table: its name, the statement that creates it (exactly as it stands in sqlite_schema of
// a file we wrote: the reader compares them) and the order its rows are read in. Its columns
// are written and read in the order the statement gives them.
struct TableSchema {
  std::string_view name;
  std::string_view create;
  std::string_view order_by;
};

// The tables, in the order they are created and read (a table after those it refers to).
enum class TableId {
  kHeader,
  kPlace,
  kPlacePart,
  kNote,
  kSource,
  kMedia,
  kPerson,
  kFamily,
  kPersonName,
  kEvent,
  kChild,
  kSpouseFamily,
  kParentFamily,
  kCitation,
  kNoteRef,
  kMediaRef,
};
constexpr size_t kTableCount = static_cast<size_t>(TableId::kMediaRef) + 1;

std::span<const TableSchema, kTableCount> TreeTables();
const TableSchema& TreeTable(TableId table);

// CREATE INDEX statements, run once the rows are in (building an index at the end, over the
// sorted rows, is much faster than keeping it up to date row by row).
std::span<const std::string_view> TreeIndexes();

// The texts of the enums in the file ('gregorian', 'about', ...), and back; nothing for a text
// that is none of them.
std::string_view CalendarText(Calendar calendar);
std::string_view ModifierText(DateModifier modifier);
std::optional<Calendar> CalendarFromText(std::string_view text);
std::optional<DateModifier> ModifierFromText(std::string_view text);

}  // namespace tree
