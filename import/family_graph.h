#pragma once
// The links of a GEDCOM tree resolved to record positions, joined from both sides: a person's
// FAMS and FAMC lines and a family's HUSB, WIFE and CHIL lines each count, whichever of the two
// a program wrote.
#include <vector>

#include "import/gedcom_tree.h"

struct FamilyGraph {
  // By individual (position in GedcomTree::individuals):
  std::vector<std::vector<int>> spouse_families;  // FAMS order first, then the other families
                                                  // that name the person as husband or wife
  std::vector<std::vector<int>> parent_families;
  // By family (position in GedcomTree::families); -1 for none:
  std::vector<int> husband, wife;
  std::vector<std::vector<int>> children;

  IssueList missing_links;    // a pointer to no record of its kind (or no pointer at all)
  IssueList duplicate_xrefs;  // a record whose identifier an earlier one has; links go to the first
};

// A family without HUSB (WIFE) takes as husband (wife) a person whose FAMS names it: a woman as
// wife, anyone else as husband, or the other place when that one is taken.
FamilyGraph LinkFamilies(const GedcomTree& tree);

// The spouses of person p: the other partner of each of p's spouse families, in order.
std::vector<int> SpousesOf(const FamilyGraph& graph, int p);
