#pragma once
// What an SQLite failure means for the user, in French: the cause ("disque plein", "permission
// refusée", ...) from SQLite's result code and, where SQLite had one, the system's error.
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "tree/tree_store.h"

namespace tree {

// The cause of failure `rc` on `db` (which may be null when it could not even be opened).
std::string CauseOf(sqlite3* db, int rc);

// {status, "<what> : <cause>"}.
StoreResult Failure(StoreStatus status, std::string_view what, sqlite3* db, int rc);

}  // namespace tree
