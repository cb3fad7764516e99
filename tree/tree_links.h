#pragma once
// Whether every link of a tree points into its table: an index in [0, size) of the vector it
// names, or -1 where the model allows "none" (a citation's source, an event's place, a
// family's husband and wife).
#include <string>

#include "tree/tree_model.h"

namespace tree {

// The first link that does not, in French, with the record that holds it, by its index in the
// model ("personne d'indice 2 (@I3@), événement d'indice 0 : lieu d'indice 7, hors des 3
// lieux"); "" when every link is in range.
std::string FirstLinkOutOfRange(const FamilyTree& tree);

}  // namespace tree
