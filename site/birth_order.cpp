/*
 * Sorts a family's children by a day worked out for each position: the child's own day of birth,
 * or one borrowed from an earlier child. Callers pass valid indexes, since none is checked here.
 */
#include "site/birth_order.h"

#include <algorithm>

int32_t ShownBirthDay(const TreeSite& site, int person) {
  const tree::Event* birth = site.persons[person].birth;
  return birth == nullptr ? 0 : birth->date.sort_day;
}

int32_t DayInFamily(const TreeSite& site, int family, int position) {
  const std::vector<tree::Child>& children = site.tree->families[family].children;
  // With days 100, none, 90 the three positions give 100, 100, 90.
  for (int k = position; k >= 0; --k)
    if (children[k].person >= 0)
      if (const int32_t day = ShownBirthDay(site, children[k].person); day != 0) return day;
  return 0;
}

std::vector<ChildInFamily> ChildrenInBirthOrder(const TreeSite& site, int family) {
  const std::vector<tree::Child>& children = site.tree->families[family].children;
  std::vector<ChildInFamily> list;
  for (size_t i = 0; i < children.size(); ++i) {
    const int person = children[i].person;
    // A child listed twice keeps its first position.
    if (person >= 0 && std::none_of(list.begin(), list.end(),
                                    [&](const ChildInFamily& c) { return c.person == person; }))
      list.push_back(ChildInFamily{person, static_cast<int>(i)});
  }
  // Must be stable: children with equal days, such as an undated one and the child whose day it
  // borrows, would otherwise lose the file's order.
  std::stable_sort(list.begin(), list.end(), [&](const ChildInFamily& a, const ChildInFamily& b) {
    return DayInFamily(site, family, a.position) < DayInFamily(site, family, b.position);
  });
  return list;
}
