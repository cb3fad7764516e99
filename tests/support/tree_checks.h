#pragma once
// What the site builder trusts of a tree: every index in range (the tree library's own check),
// and the links between persons and families the same from both sides. Header only, so that
// the fuzz targets use it without the test library.
#include <algorithm>
#include <string>
#include <vector>

#include "tree/tree_links.h"
#include "tree/tree_model.h"

namespace testtree {

// "" when the tree holds; else the first index out of range or link one-sided, in words.
inline std::string TreeProblem(const tree::FamilyTree& t) {
  const std::string out_of_range = tree::FirstLinkOutOfRange(t);
  if (!out_of_range.empty()) return out_of_range;
  const auto has = [](const std::vector<int>& list, int i) {
    return std::find(list.begin(), list.end(), i) != list.end();
  };
  for (size_t p = 0; p < t.persons.size(); ++p) {
    const tree::Person& person = t.persons[p];
    const std::string who = "person " + std::to_string(p) + " " + person.xref + ": ";
    for (int f : person.spouse_families)
      if (t.families[f].husband != static_cast<int>(p) && t.families[f].wife != static_cast<int>(p))
        return who + "a spouse family " + std::to_string(f) + " that does not name them";
    for (int f : person.parent_families) {
      const auto& children = t.families[f].children;
      if (std::none_of(children.begin(), children.end(),
                       [&](const tree::Child& c) { return c.person == static_cast<int>(p); }))
        return who + "a parent family " + std::to_string(f) + " that does not list them";
    }
  }
  for (size_t f = 0; f < t.families.size(); ++f) {
    const tree::Family& family = t.families[f];
    const std::string what = "family " + std::to_string(f) + " " + family.xref + ": ";
    for (int spouse : {family.husband, family.wife})
      if (spouse >= 0 && !has(t.persons[spouse].spouse_families, static_cast<int>(f)))
        return what + "a spouse who does not list it";
    for (const tree::Child& c : family.children)
      if (!has(t.persons[c.person].parent_families, static_cast<int>(f)))
        return what + "a child who does not list it";
  }
  return "";
}

}  // namespace testtree
