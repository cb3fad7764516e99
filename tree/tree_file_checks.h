#pragma once
// Opening a tree file to read it, and the checks that come before any of its rows is trusted.
#include <string>

#include "tree/sqlite_handles.h"
#include "tree/tree_store.h"

namespace tree {

// Opens `path` read-only and begins a read transaction, which stays open for the reading (no
// writer can change the file meanwhile), after checking in turn that the file is an SQLite
// database (kNotTreeFile), ours (application_id: kNotTreeFile), of kTreeSchemaVersion
// (kOtherVersion), whole (PRAGMA integrity_check: kDamaged) and with each of our tables as we
// create them (kDamaged). A file that another process is writing is waited on for two seconds,
// then kLocked. SQLite's defences against a hostile file are on: no code in the schema runs.
StoreResult OpenTreeFileForReading(const std::string& path, Connection* connection);

}  // namespace tree
