#pragma once
// A small family tree in which every field of the model holds a value of its own: texts in
// several scripts, hostile texts (SQL, markup, control characters, an embedded NUL, bytes that
// are no UTF-8), every calendar and date modifier, empty lists and -1 links.
#include "tree/tree_model.h"

namespace testtree {

// Persons: @I1@ Jean Pierre /Durand/ (born in Bolbec), @I2@ his wife, @I3@ and @I4@ their
// children; families @F1@ (the couple, two children) and @F2@ (Jean alone, one child).
tree::FamilyTree RichTree();

}  // namespace testtree
