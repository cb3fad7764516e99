/*
 * Lists descendants depth first with an explicit stack, and climbs father links to find where such
 * a list can start. Entries refer to one another by index in one vector, so they stay valid as it
 * grows; numbers are not stored but rebuilt by climbing the parent indexes.
 */
#include "site/descendance.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "site/birth_order.h"
#include "site/kinship.h"

namespace {

// Every child of the person's families once, family by family, each in birth order.
std::vector<int> ChildrenInOrder(const TreeSite& site, int person) {
  // A child found in two of the person's families keeps the place it has in the first.
  std::vector<int> children;
  for (int f : site.tree->persons[person].spouse_families)
    for (const ChildInFamily& c : ChildrenInBirthOrder(site, f))
      if (c.person != person &&
          std::find(children.begin(), children.end(), c.person) == children.end())
        children.push_back(c.person);
  return children;
}

// True when `entry` or one of the entries it descends through is of `person`.
bool OnLine(const Descendance& d, int entry, int person) {
  for (int e = entry; e >= 0; e = d.entries[e].parent)
    if (d.entries[e].person == person) return true;
  return false;
}

}  // namespace

int PatrilinealAncestor(const tree::FamilyTree& tree, int person) {
  if (person < 0) return -1;
  std::unordered_set<int> seen = {person};
  for (;;) {
    const int father = BirthParentsOf(tree, person).father;
    // insert fails for a father already met: if A's father is B and B's father is A, starting from
    // A returns B.
    if (father < 0 || !seen.insert(father).second) return person;
    person = father;
  }
}

Descendance BuildDescendance(const TreeSite& site, int top) {
  Descendance d;
  d.top = top;
  if (top < 0) return d;
  // The entry at which each person was first listed, which a repeat points back to.
  std::unordered_map<int, int> first_of = {{top, 0}};
  d.entries.push_back(DescendantEntry{top, -1, 1, 1, -1});
  // A person whose children are being listed. `next` counts the children taken and `listed` those
  // given an entry; they differ when a cycle is cut, so the ordinals have no gaps.
  struct Frame {
    int entry;
    std::vector<int> children;
    size_t next = 0;
    int listed = 0;
  };
  std::vector<Frame> stack;
  stack.push_back(Frame{0, ChildrenInOrder(site, top)});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.next == frame.children.size()) {
      stack.pop_back();
      continue;
    }
    const int child = frame.children[frame.next++];
    // Copied out of the frame, as pushing on the stack may move it.
    const int parent = frame.entry;
    const auto found = first_of.find(child);
    // A child already on the line above gets no entry at all; one met on another line gets an
    // entry that points to the first.
    if (found != first_of.end() && OnLine(d, parent, child)) continue;  // a cycle closes here
    const int ordinal = ++frame.listed;
    const int index = static_cast<int>(d.entries.size());
    d.entries.push_back(DescendantEntry{child, parent, ordinal, d.entries[parent].generation + 1,
                                        found == first_of.end() ? -1 : found->second});
    // A repeat is not pushed, so its descendants are not listed again.
    if (found != first_of.end()) continue;
    first_of.emplace(child, index);
    stack.push_back(Frame{index, ChildrenInOrder(site, child)});  // `frame` is not used after
  }
  return d;
}

std::string DabovilleNumber(const Descendance& d, int entry) {
  std::vector<int> ordinals;
  // Climbs from the entry to the first person, so the ordinals come out last first: 1 then 2 for
  // "1.2.1", and the loop below reads them backwards.
  for (int e = entry; d.entries[e].parent >= 0; e = d.entries[e].parent)
    ordinals.push_back(d.entries[e].ordinal);
  std::string number = "1";
  for (size_t i = ordinals.size(); i-- > 0;) number += "." + std::to_string(ordinals[i]);
  return number;
}
