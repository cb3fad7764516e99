#pragma once
// Two family trees compared field by field: every field that differs, with where it is
// ("persons[2].events[0].date.sort_day: 2390000 / 2390001"), for a test to print.
#include <string>
#include <vector>

#include "tree/tree_model.h"

namespace testtree {

// Empty when the trees are equal in every field.
std::vector<std::string> TreeDifferences(const tree::FamilyTree& expected,
                                         const tree::FamilyTree& actual);

}  // namespace testtree
