#pragma once
// The site builder run over a tree in a test: GEDCOM.txt written for the tree's numbered persons,
// a tree file that the reader seam stands in for, and the site read back whole.
#include <map>
#include <string>

#include "tree/tree_model.h"
#include "tree/tree_store.h"

namespace testtree {

// GEDCOM.txt as the export writes it for the tree's persons numbered 1, 2, ... (identifier and
// name fields; the rest blank).
std::string GedcomTxtFor(const tree::FamilyTree& tree);

// What ReadServedTree answers from now on: a copy of `tree`, or the failure `result`.
void ServeTree(const tree::FamilyTree& tree, tree::StoreResult result = {});
// A TreeReader for SiteRequest::read_tree.
tree::StoreResult ReadServedTree(const std::string& path, tree::FamilyTree* tree);

// Writes GEDCOM.txt for the tree and a stand-in GEDCOM.sqlite into dir, and serves the tree.
void PrepareTreeDirectory(const std::string& dir, const tree::FamilyTree& tree);

// Every file under `folder` (hidden ones included), by its path from there: "index.html",
// "personnes/3f/id-I1.html".
std::map<std::string, std::string> FilesUnder(const std::string& folder);

}  // namespace testtree
