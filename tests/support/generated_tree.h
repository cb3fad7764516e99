#pragma once
// A generated family tree model of any size, for benchmarks: couple c is persons 2c (husband)
// and 2c + 1 (wife) and family c; the husband of couple c > 0 is a child of couple (c - 1) / 2,
// so every family has up to two children. Each person has two names, four events with dates and
// places (birth, baptism, death, occupation), a note and a citation of the one source.
#include "tree/tree_model.h"

namespace testtree {

tree::FamilyTree GeneratedTree(int persons);

}  // namespace testtree
