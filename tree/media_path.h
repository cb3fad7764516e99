#pragma once
// Where the file of a media reference lies on the disk of the user who imported the tree: its
// FILE as written when that is absolute, else from the folder of the .ged (Header::folder),
// ".." and all, as the user wrote it. For the importer, which reports the files it cannot find,
// and the site builder, which copies those it shows.
#include <string>

#include "tree/tree_model.h"

namespace tree {

// "" when the file cannot be placed: FILE empty, or relative to a tree read from standard
// input (no folder).
std::string MediaFilePath(const Header& header, const std::string& file);

}  // namespace tree
