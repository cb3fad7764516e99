#pragma once
// A family tree of any size as the importer would give it, for the site builder's benchmark and
// the end-to-end runs: couples over many generations born from 1700 to 2020 (the youngest may
// be living), two to five children to a couple, dated births, deaths, marriages and
// occupations, places, notes, sources, half of the persons with a _UID, about 2,000 surnames
// with a few very common ones. The same size always gives the same tree.
#include "tree/tree_model.h"

namespace testtree {

tree::FamilyTree GeneratedFamilyTree(int persons);

}  // namespace testtree
