#pragma once
// Person and family numbers for the database. The export step takes only the first 1000
// persons, so the numbering makes them a connected part of the tree: breadth-first over
// spouses, parents and children from a root person, a person's spouses numbered right after
// them, and a couple kept on one side of the cut where another group fits before it.
#include <vector>

#include "import/family_graph.h"

constexpr int kMostRecords = 32767;  // the index files' 16-bit counts
constexpr int kExportedPersons = 1000;

struct Numbering {
  std::vector<int> persons;        // individual of person number k + 1
  std::vector<int> families;       // family of family number k + 1
  std::vector<int> person_number;  // by individual: 1.., 0 when it is not written
  std::vector<int> family_number;  // by family
};

// Numbers from root (an individual), then each part of the tree not reached from it, from its
// first person in file order. At most `most` persons and `most` families get a number.
// Families are numbered in the order their first numbered spouse lists them, then those
// without a numbered spouse in file order.
Numbering NumberTree(const FamilyGraph& graph, int root, int most = kMostRecords,
                     int cut = kExportedPersons);
