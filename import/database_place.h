#pragma once
// The directory that takes the database: made when it is missing, and whether a database is
// already there to be replaced.
#include <string>
#include <vector>

#include "platform/host/output_set.h"

// True when dir ("" the current directory) holds one of the database files, in any letter case.
bool HoldsDatabase(const std::string& dir);

// Makes dir and its missing parents (as `mkdir -p`, under the umask); the ones made are added
// to *made, for RemoveEmptyDirectories when the database cannot be written after all. False
// with *error ("create", the directory that could not be made).
bool MakeDatabaseDirectory(const std::string& dir, std::vector<std::string>* made,
                           platform::OutputError* error);
