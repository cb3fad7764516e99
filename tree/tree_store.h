#pragma once
// The tree file, GEDCOM.sqlite: the whole FamilyTree in one SQLite database, whose schema the
// README describes for users who query their tree with sqlite3. SQLite is used here and
// nowhere else; callers see plain records and plain results.
#include <string>

#include "tree/tree_model.h"

namespace tree {

extern const char* const kTreeFileName;  // "GEDCOM.sqlite"
constexpr int kTreeSchemaVersion = 1;    // PRAGMA user_version of the files written

enum class StoreStatus {
  kOk,
  kCannotOpen,    // the file cannot be opened or created (missing, permission, ...)
  kNotTreeFile,   // not an SQLite database, or not one of ours
  kOtherVersion,  // ours, but of another schema version
  kDamaged,       // fails SQLite's integrity check, truncated, unreadable
  kLocked,        // another process holds it
  kCannotWrite,   // writing failed (disk full, I/O error, ...)
};

struct StoreResult {
  StoreStatus status = StoreStatus::kOk;
  std::string detail;  // what failed, in French, for the user's message ("disque plein", ...)
};

// Writes the whole tree into `path` in one transaction: a file that does not exist or is empty
// (the output set's temporary). The file is complete when kOk is returned; it is not synced
// (the caller's output set syncs it before putting it in place).
StoreResult WriteTreeFile(const std::string& path, const FamilyTree& tree);

// Reads the whole tree back, after SQLite's own integrity check and the schema version's.
// On failure *tree is left empty.
StoreResult ReadTreeFile(const std::string& path, FamilyTree* tree);

}  // namespace tree
