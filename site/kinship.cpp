/*
 * Answers questions about close relatives by walking one or two steps through the family links of
 * the tree. Persons and families are indices, with a negative one for a missing partner. Results
 * keep the order in which relatives are first met, and duplicates are dropped along the way.
 * Nothing recurses, so a loop in the tree cannot trap a walk.
 */
#include "site/kinship.h"

#include <algorithm>

namespace {

// Drops missing partners, the person themselves and repeats. The search is linear, which keeps the
// first-met order without a second container.
void AddOnce(std::vector<int>& list, int person, int self) {
  if (person >= 0 && person != self && std::find(list.begin(), list.end(), person) == list.end())
    list.push_back(person);
}

// Husband and wife may be swapped between two records of the same couple, so both orders match.
bool SamePartners(const tree::Family& a, const tree::Family& b) {
  return (a.husband == b.husband && a.wife == b.wife) ||
         (a.husband == b.wife && a.wife == b.husband);
}

}  // namespace

int OtherPartner(const tree::Family& family, int person) {
  if (family.husband == person) return family.wife;
  if (family.wife == person) return family.husband;
  return -1;
}

std::vector<int> ParentsOf(const tree::FamilyTree& tree, int person) {
  std::vector<int> parents;
  for (int f : tree.persons[person].parent_families) {
    AddOnce(parents, tree.families[f].husband, person);
    AddOnce(parents, tree.families[f].wife, person);
  }
  return parents;
}

std::vector<int> ChildrenOf(const tree::FamilyTree& tree, int person) {
  std::vector<int> children;
  for (int f : tree.persons[person].spouse_families)
    for (const tree::Child& c : tree.families[f].children) AddOnce(children, c.person, person);
  return children;
}

std::vector<int> SpousesOf(const tree::FamilyTree& tree, int person) {
  std::vector<int> spouses;
  for (int f : tree.persons[person].spouse_families)
    AddOnce(spouses, OtherPartner(tree.families[f], person), person);
  return spouses;
}

std::vector<Sibling> SiblingsOf(const tree::FamilyTree& tree, int person) {
  std::vector<Sibling> siblings;
  // Starting with the person keeps them out of their own siblings.
  std::vector<int> seen = {person};
  const auto add_children_of = [&](int f, bool half) {
    const std::vector<tree::Child>& children = tree.families[f].children;
    for (size_t i = 0; i < children.size(); ++i) {
      const int child = children[i].person;
      if (child < 0 || std::find(seen.begin(), seen.end(), child) != seen.end()) continue;
      seen.push_back(child);
      siblings.push_back(Sibling{child, half, f, static_cast<int>(i)});
    }
  };
  const std::vector<int>& own = tree.persons[person].parent_families;
  // Full siblings are collected first, so a child also listed in another family of a parent is not
  // added again as a half-sibling.
  for (int f : own) add_children_of(f, false);
  for (int f : own)
    for (int parent : {tree.families[f].husband, tree.families[f].wife}) {
      if (parent < 0) continue;
      for (int other : tree.persons[parent].spouse_families) {
        if (std::find(own.begin(), own.end(), other) != own.end()) continue;
        // With parents 1 and 2, a family of 1 and 3 gives half-siblings, while a second family of
        // 2 and 1 gives full ones.
        add_children_of(other, !SamePartners(tree.families[other], tree.families[f]));
      }
    }
  return siblings;
}

FatherAndMother BirthParentsOf(const tree::FamilyTree& tree, int person) {
  const std::vector<int>& families = tree.persons[person].parent_families;
  if (families.empty()) return {};
  // Stays the choice when no family lists the person as a child by birth, for instance when each
  // link has another relation.
  int chosen = families.front();
  for (int f : families) {
    const std::vector<tree::Child>& children = tree.families[f].children;
    const bool by_birth = std::any_of(children.begin(), children.end(), [&](const tree::Child& c) {
      return c.person == person && (c.relation.empty() || c.relation == "birth");
    });
    if (by_birth) {
      chosen = f;
      break;
    }
  }
  return FatherAndMother{tree.families[chosen].husband, tree.families[chosen].wife};
}
