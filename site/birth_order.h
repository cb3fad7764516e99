#pragma once
// The order of children and of brothers and sisters where the dates allow: by the day of birth
// shown (a person shown by name only has none), one without a date after the child before it in
// the family's order, so that the file's order is kept where dates are missing.
#include <cstdint>
#include <vector>

#include "site/tree_site_model.h"

// The day a person's shown birth (BIRT, else CHR or BAPM) falls on, 0 when none is shown.
int32_t ShownBirthDay(const TreeSite& site, int person);

// The day child number `position` of a family is taken as born on: its own, else that of the
// nearest child before it that has one; 0 before the first dated child.
int32_t DayInFamily(const TreeSite& site, int family, int position);

// The children of a family once each, in birth order: (person, position in the family).
struct ChildInFamily {
  int person, position;
};
std::vector<ChildInFamily> ChildrenInBirthOrder(const TreeSite& site, int family);
