#pragma once
// The media references of a tree whose file is not there: what the report lists as
// "Documents introuvables", so that the user can fix the paths before making the site (which
// shows nothing of them). A file is looked at, never opened.
#include "import/gedcom_walk.h"
#include "tree/tree_model.h"

// Each media record with a FILE that names nothing on the disk (or that cannot be placed, for a
// tree read from standard input), once per distinct FILE; the text of each issue is the FILE.
IssueList MissingMedia(const tree::FamilyTree& tree);
