#pragma once
// The descendants of one person in d'Aboville numbering: the person is 1, their children 1.1,
// 1.2, ... (family by family, each family's children in birth order), the children of 1.2 are
// 1.2.1, 1.2.2, and so on over every generation, listed depth first as a book of descendants
// lists them. A descendant reached a second time (the child of cousins who married, both
// descendants) has an entry there too, marked as a repeat of the first, and their descendants
// are listed once only; a person their own descendant (a cycle in the file) is cut where the
// cycle closes. Iterative: a chain of any depth is no deeper on the stack. Pure.
#include <string>
#include <vector>

#include "site/tree_site_model.h"

struct DescendantEntry {
  int person = -1;
  int parent = -1;  // the entry of the parent it descends through, -1 for the first person
  int ordinal = 1;  // its place among that parent's children, from 1
  int generation = 1;
  int first = -1;  // the entry this one repeats, -1 for a first entry
};

struct Descendance {
  int top = -1;
  std::vector<DescendantEntry> entries;  // depth first: 1, 1.1, 1.1.1, 1.2, ...
};

// The oldest ancestor of `person` by father links (the person themselves when the father is not
// known); -1 for none. A cycle of fathers stops before it closes.
int PatrilinealAncestor(const tree::FamilyTree& tree, int person);

Descendance BuildDescendance(const TreeSite& site, int top);

// "1.2.1": the entry's number.
std::string DabovilleNumber(const Descendance& descendance, int entry);
