// Until the tree file's store is built with the rest of the suite: a stand-in that reads no
// tree file, so that the site builder links. Tests give their own reader.
#include "tree/tree_store.h"

namespace tree {

const char* const kTreeFileName = "GEDCOM.sqlite";

StoreResult WriteTreeFile(const std::string&, const FamilyTree&) {
  return StoreResult{StoreStatus::kCannotWrite,
                     "le fichier d'arbre n'est pas encore pris en charge"};
}

StoreResult ReadTreeFile(const std::string&, FamilyTree* tree) {
  *tree = FamilyTree{};
  return StoreResult{StoreStatus::kCannotOpen,
                     "le fichier d'arbre n'est pas encore pris en charge"};
}

}  // namespace tree
