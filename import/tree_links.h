#pragma once
// What the whole tree's reading (tree_reader.h) leaves to settle once the file is read: the
// links between persons and families, taken from the four files' graph so that both views
// agree; the child relations; the notes, sources and media named but never given; the name
// parts from the values; then the numbers of the four files.
#include "import/database_images.h"
#include "import/family_graph.h"
#include "import/numbering.h"
#include "import/tree_reader.h"

// Sets husband, wife and children of each family and each person's families from `graph`
// (built from the same file: its positions are the tree's), the relation of each child, the
// name parts; leaves out the note, source and media records that the file names but does not
// give, and the links to them (each such record is added to `missing_links`, as the graph's
// are). Afterwards every index in reader.tree is in range.
void LinkTree(TreeReader& reader, const FamilyGraph& graph, IssueList& missing_links);

// The person and family numbers of the four files, and the two name fields of each numbered
// person's GEDCOM.DAT record (padding removed, code page 437 read back into UTF-8).
void TakeRecordNumbers(tree::FamilyTree& tree, const Numbering& numbering,
                       const DatabaseImages& images);
