#pragma once
// A person's nearest relatives in the tree, each once and never the person: what the pages link
// to and what the rule of who may be living looks at. Any index the tree holds is in range (the
// tree file guarantees it); a family may lack partners, list a child twice or make a person
// their own parent, and every answer stays finite.
#include <vector>

#include "tree/tree_model.h"

// The partners of the person's parent families, in FAMC order, father before mother.
std::vector<int> ParentsOf(const tree::FamilyTree& tree, int person);
// The children of every family where the person is a partner, in FAMS order, then family order.
std::vector<int> ChildrenOf(const tree::FamilyTree& tree, int person);
// The other partner of each family where the person is one, in FAMS order.
std::vector<int> SpousesOf(const tree::FamilyTree& tree, int person);

struct Sibling {
  int person = -1;
  bool half = false;  // one parent in common, not both
  int family = -1;    // the family it is a child of, where the order among its children comes from
  int position = 0;   // its place among that family's children
};
// The other children of the person's parent families (brothers and sisters), then those of the
// other families of the person's parents (half-brothers and half-sisters, unless that family has
// the same partners), in family order.
std::vector<Sibling> SiblingsOf(const tree::FamilyTree& tree, int person);

// The other partner of a family where `person` is one; -1 when there is none.
int OtherPartner(const tree::Family& family, int person);

struct FatherAndMother {
  int father = -1, mother = -1;
};
// The parents an ascendance follows: the partners of the first parent family that lists the
// person as a child by birth (or without a relation), else of the first parent family; -1 for
// one that is missing.
FatherAndMother BirthParentsOf(const tree::FamilyTree& tree, int person);
