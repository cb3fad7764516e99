#pragma once
// The ancestors of one person (the root, numbered 1) in Sosa-Stradonitz numbering: 2n is the
// father of n, 2n + 1 the mother, generation g holds the numbers 2^(g-1) to 2^g - 1. Numbers are
// decimal strings: they outgrow 64 bits beyond 63 generations.
//
// An ancestor reached by several ways (implex) has an entry under each number that the list
// reaches, the first (the lowest generation, then the lowest number) followed further up and the
// others marked as repeats of it, so that no branch is listed twice. A person their own ancestor
// (a cycle in the file) is cut where the cycle closes: that parent link is not followed.
// The counts of each generation are of every place the tree fills, the places above a repeat
// included. Everything iterative: a chain of any depth is no deeper on the stack. Pure.
#include <string>
#include <unordered_map>
#include <vector>

#include "tree/tree_model.h"

struct AncestorEntry {
  std::string sosa;  // "1", "2", ..., decimal
  int person = -1;
  int first = -1;  // the entry this one repeats (implex), -1 for a first entry
};

struct AncestorGeneration {
  int number = 1;                  // 1 for the root
  size_t first_entry = 0;          // its entries are entries[first_entry, first_entry + count)
  size_t count = 0;                // in increasing Sosa order
  std::string places_known = "0";  // filled places of its 2^(number-1), decimal
  long distinct = 0;               // different persons among them
};

struct Ascendance {
  int root = -1;
  std::vector<AncestorEntry> entries;
  std::vector<AncestorGeneration> generations;           // every generation with a filled place
  std::unordered_map<int, std::vector<int>> entries_of;  // person -> their entries, in order
  std::vector<long long> cut;  // the parent links cut to break cycles: person * 2 + (0 father,
                               // 1 mother), sorted
};

Ascendance BuildAscendance(const tree::FamilyTree& tree, int root);

// The father (slot 0) or the mother (slot 1) of a person as the ascendance follows them: -1 when
// unknown or cut.
int AscendanceParent(const tree::FamilyTree& tree, const Ascendance& ascendance, int person,
                     int slot);

// The completeness of a generation in thousandths of its places.
long CompletenessPerMille(const AncestorGeneration& generation);
