/*
 * Numbers persons by a breadth-first walk that takes a person and the spouses not yet numbered as
 * one group, then numbers families from the resulting order of persons. A group that would
 * straddle the cut waits in a separate list while smaller ones fill the places left. That list
 * goes back to the front of the queue once the cut is reached or the queue runs dry, and from then
 * on no group is put off.
 */
#include "import/numbering.h"

#include <algorithm>
#include <deque>

Numbering NumberTree(const FamilyGraph& g, int root, int most, int cut) {
  const int np = static_cast<int>(g.spouse_families.size());
  const int nf = static_cast<int>(g.husband.size());
  Numbering n;
  n.person_number.assign(np, 0);
  n.family_number.assign(nf, 0);
  std::vector<char> queued(np, 0);
  std::deque<int> queue;
  std::vector<int> deferred;  // groups that would straddle the cut, tried again after it
  bool deferring = true;
  int next_start = 0;  // where to look for a part of the tree not reached yet

  auto count = [&] { return static_cast<int>(n.persons.size()); };
  auto enqueue = [&](int p) {
    // A negative index stands for an absent spouse and is dropped here.
    if (p >= 0 && !queued[p]) {
      queued[p] = 1;
      queue.push_back(p);
    }
  };
  auto give_number = [&](int p) {
    n.persons.push_back(p);
    n.person_number[p] = count();
  };
  auto flush_deferred = [&] {
    // Pushing to the front in reverse order leaves the groups in the order they were put off.
    for (auto it = deferred.rbegin(); it != deferred.rend(); ++it) queue.push_front(*it);
    deferred.clear();
    deferring = false;
  };

  if (np > 0) enqueue(root >= 0 && root < np ? root : 0);
  while (count() < most) {
    if (queue.empty()) {
      if (!deferred.empty()) {
        flush_deferred();
        continue;
      }
      while (next_start < np && queued[next_start]) ++next_start;
      if (next_start == np) break;
      enqueue(next_start);
    }
    const int p = queue.front();
    queue.pop_front();
    // A queued person may have been numbered meanwhile as the spouse of another.
    if (n.person_number[p] != 0) continue;
    std::vector<int> group{p};
    for (int s : SpousesOf(g, p))
      if (n.person_number[s] == 0 && std::find(group.begin(), group.end(), s) == group.end())
        group.push_back(s);
    const int size = static_cast<int>(group.size());
    // With a cut of 1000 and 999 persons numbered, a couple would end at 1001 and waits, while a
    // person alone takes number 1000.
    if (deferring && count() < cut && count() + size > cut && size > 1) {
      deferred.push_back(p);
      continue;
    }
    for (int member : group) {
      if (count() >= most) break;
      // Spouses numbered with their group may never have been queued; the mark keeps them from
      // being queued later or taken as a new start.
      queued[member] = 1;
      give_number(member);
    }
    for (int member : group) {
      for (int f : g.parent_families[member]) {
        enqueue(g.husband[f]);
        enqueue(g.wife[f]);
      }
      for (int f : g.spouse_families[member])
        for (int c : g.children[f]) enqueue(c);
    }
    if (deferring && count() >= cut) flush_deferred();
  }

  auto number_family = [&](int f) {
    if (n.family_number[f] == 0 && static_cast<int>(n.families.size()) < most) {
      n.families.push_back(f);
      n.family_number[f] = static_cast<int>(n.families.size());
    }
  };
  for (int p : n.persons)
    for (int f : g.spouse_families[p]) number_family(f);
  for (int f = 0; f < nf; ++f) number_family(f);
  return n;
}
