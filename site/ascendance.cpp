/*
 * Builds the ancestor list of one person in three passes. A depth-first walk finds the parent
 * links that close a cycle, a breadth-first walk numbers the ancestors and stops at repeats, and a
 * last one counts the places of each generation, going on above repeats. The later passes reach
 * parents through AscendanceParent, which hides the cut links; without the cuts the last pass
 * would not end on a cycle.
 */
#include "site/ascendance.h"

#include <algorithm>

#include "site/decimal_number.h"
#include "site/kinship.h"

namespace {

int ParentIn(const FatherAndMother& parents, int slot) {
  return slot == 0 ? parents.father : parents.mother;
}

// The parent links that close a cycle, by a walk up from the root with a stack of its own: a
// link to a person still on the way up from the root is cut.
std::vector<long long> CycleLinks(const tree::FamilyTree& tree, int root) {
  std::vector<long long> cut;
  std::unordered_map<int, bool> on_way;  // reached: true while still on the way up
  struct Step {
    int person;
    int slot;
  };
  std::vector<Step> stack = {{root, 0}};
  on_way[root] = true;
  while (!stack.empty()) {
    Step& top = stack.back();
    if (top.slot == 2) {
      // Finished persons stay in the map as false, so another link to them is a repeat, not a
      // cycle, and is neither cut nor walked again.
      on_way[top.person] = false;
      stack.pop_back();
      continue;
    }
    // Copied, with the slot moved on, before push_back below can reallocate the stack and leave
    // top dangling.
    const int person = top.person, slot = top.slot++;
    const int parent = ParentIn(BirthParentsOf(tree, person), slot);
    if (parent < 0) continue;
    const auto [it, added] = on_way.emplace(parent, true);
    if (added)
      stack.push_back(Step{parent, 0});
    else if (it->second)
      cut.push_back(static_cast<long long>(person) * 2 + slot);
  }
  // AscendanceParent looks links up by binary search, which needs them sorted.
  std::sort(cut.begin(), cut.end());
  return cut;
}

}  // namespace

int AscendanceParent(const tree::FamilyTree& tree, const Ascendance& ascendance, int person,
                     int slot) {
  const int parent = ParentIn(BirthParentsOf(tree, person), slot);
  if (parent < 0) return -1;
  // The same key as in CycleLinks: the mother of person 7 is link 7 * 2 + 1 = 15.
  const long long link = static_cast<long long>(person) * 2 + slot;
  return std::binary_search(ascendance.cut.begin(), ascendance.cut.end(), link) ? -1 : parent;
}

long CompletenessPerMille(const AncestorGeneration& generation) {
  // Generation 3 has 2^2 = 4 places, so 3 known ones give 750.
  return PerMilleOfPowerOfTwo(generation.places_known, generation.number - 1);
}

Ascendance BuildAscendance(const tree::FamilyTree& tree, int root) {
  Ascendance a;
  a.root = root;
  if (root < 0) return a;
  a.cut = CycleLinks(tree, root);

  // The list: generation by generation, each first entry followed up, father then mother.
  std::unordered_map<int, int> first_of = {{root, 0}};
  a.entries.push_back(AncestorEntry{"1", root, -1});
  std::vector<size_t> listed_counts = {1};
  std::vector<int> frontier = {0};
  while (!frontier.empty()) {
    const size_t start = a.entries.size();
    std::vector<int> next;
    for (int e : frontier)
      for (int slot = 0; slot < 2; ++slot) {
        const int parent = AscendanceParent(tree, a, a.entries[e].person, slot);
        if (parent < 0) continue;
        // Number 5 gives 10 for the father and 11 for the mother.
        std::string sosa = DoubledPlus(a.entries[e].sosa, slot);
        const int index = static_cast<int>(a.entries.size());
        const auto [it, added] = first_of.emplace(parent, index);
        a.entries.push_back(AncestorEntry{std::move(sosa), parent, added ? -1 : it->second});
        if (added) next.push_back(index);
      }
    if (a.entries.size() > start) listed_counts.push_back(a.entries.size() - start);
    frontier = std::move(next);
  }
  for (size_t e = 0; e < a.entries.size(); ++e)
    a.entries_of[a.entries[e].person].push_back(static_cast<int>(e));

  // The counts: how many places of each generation each person fills, above repeats too.
  std::vector<std::pair<int, std::string>> ways = {{root, "1"}};
  size_t listed = 0;
  for (int g = 1; !ways.empty(); ++g) {
    AncestorGeneration generation;
    generation.number = g;
    generation.first_entry = listed;
    // The list can end before the counts do: a generation whose places all stand above repeats has
    // no entries and gets 0.
    generation.count = static_cast<size_t>(g - 1) < listed_counts.size() ? listed_counts[g - 1] : 0;
    listed += generation.count;
    generation.distinct = static_cast<long>(ways.size());
    for (const auto& [person, count] : ways)
      generation.places_known = DecimalSum(generation.places_known, count);
    a.generations.push_back(std::move(generation));
    std::vector<std::pair<int, std::string>> above;
    std::unordered_map<int, size_t> index_of;
    for (const auto& [person, count] : ways)
      for (int slot = 0; slot < 2; ++slot) {
        const int parent = AscendanceParent(tree, a, person, slot);
        if (parent < 0) continue;
        // A person reached from several children adds up their counts: a father shared by both
        // parents fills 1 + 1 = 2 places but is one distinct person.
        const auto [it, added] = index_of.emplace(parent, above.size());
        if (added)
          above.emplace_back(parent, count);
        else
          above[it->second].second = DecimalSum(above[it->second].second, count);
      }
    ways = std::move(above);
  }
  return a;
}
