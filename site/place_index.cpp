/*
 * Groups the events that may be shown by the tree's places, then turns the places' parts into a
 * hierarchy of nodes in one vector, linked by index. BuildPlaceIndex first filters the events,
 * then lets Builder find or create the nodes from the largest part down, and last settles each
 * node's spelling, totals, order and page name. The nodes stay where they were created, since
 * parents, children and roots all refer to them by index. The events are kept as pointers into the
 * site's tree, which must outlive the index.
 */
#include "site/place_index.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "site/letter_folding.h"
#include "site/page_names.h"

namespace {

// Returns false for any other tag and leaves *kind unset, so the result must be tested before the
// kind is read.
bool KindOf(const std::string& tag, PlaceEventKind* kind) {
  if (tag == "BIRT")
    *kind = PlaceEventKind::kBirth;
  else if (tag == "CHR" || tag == "BAPM")
    *kind = PlaceEventKind::kBaptism;
  else if (tag == "MARR")
    *kind = PlaceEventKind::kMarriage;
  else if (tag == "DEAT")
    *kind = PlaceEventKind::kDeath;
  else if (tag == "BURI")
    *kind = PlaceEventKind::kBurial;
  else
    return false;
  return true;
}

struct Builder {
  PlaceIndex index;
  std::unordered_map<std::string, int> node_of;  // parent index, "\x1f", key
  // Runs alongside index.nodes: entry n counts the events under each spelling of node n, so both
  // must grow together.
  std::vector<std::map<std::string, long>> spellings;

  int NodeFor(int parent, const std::string& part, long events) {
    const std::string key = FoldedWords(part);
    // The parent is part of the key, so towns of the same name in two regions stay apart. The
    // separator keeps the number from running into the words: without it, parent 1 with "2 x" and
    // parent 12 with " x" would meet.
    const auto [it, added] = node_of.emplace(std::to_string(parent) + '\x1f' + key,
                                             static_cast<int>(index.nodes.size()));
    if (added) {
      PlaceNode node;
      node.key = key;
      node.parent = parent;
      node.depth = parent < 0 ? 0 : index.nodes[parent].depth + 1;
      index.nodes.push_back(std::move(node));
      spellings.emplace_back();
    }
    // A spelling weighs as much as the events of the place that uses it, not one per place.
    spellings[it->second][part] += events;
    return it->second;
  }
};

}  // namespace

int PlacePageCount(const PlaceNode& node) {
  // Division rounded up: 500 events give 999 / 500 = 1 page and 501 give 1000 / 500 = 2. No events
  // would give 0, which is raised to 1 because each place has a page.
  return std::max<int>(
      1, static_cast<int>((node.events.size() + kPlaceEventsPerPage - 1) / kPlaceEventsPerPage));
}

std::string PlacePage(const PlaceNode& node, int part) {
  // ".p2" cannot be a part's slug, which "--2" could be (a part "2").
  return part == 0 ? node.page_base + ".html"
                   : node.page_base + ".p" + std::to_string(part + 1) + ".html";
}

PlaceIndex BuildPlaceIndex(const TreeSite& site) {
  const tree::FamilyTree& tree = *site.tree;
  // The events listed, by the tree's place.
  std::vector<std::vector<PlaceEvent>> at(tree.places.size());
  const auto add = [&](const tree::Event& e, int person, int family) {
    PlaceEventKind kind;
    // The order matters: the kind is set only once KindOf has accepted the tag. A negative place
    // means that the event has none.
    if (e.place < 0 || !KindOf(e.tag, &kind) || !EventShown(e, site.show_all)) return;
    at[e.place].push_back(PlaceEvent{e.date.sort_day, kind, &e, person, family});
  };
  for (size_t p = 0; p < tree.persons.size(); ++p)
    if (!site.privacy[p].name_only)
      for (const tree::Event& e : tree.persons[p].events) add(e, static_cast<int>(p), -1);
  for (size_t f = 0; f < tree.families.size(); ++f)
    if (FamilyDetailsShown(tree, site.privacy, static_cast<int>(f), site.show_all))
      for (const tree::Event& e : tree.families[f].events) add(e, -1, static_cast<int>(f));

  Builder b;
  for (size_t p = 0; p < tree.places.size(); ++p) {
    // Skipped before any node is made, so a place used only by hidden events leaves no trace, not
    // even its name.
    if (at[p].empty()) continue;
    const std::vector<std::string>& parts = tree.places[p].parts;
    int node = -1;
    // The parts come smallest first, so this runs backwards and each node becomes the parent of
    // the next. From {"Rouen", "", "France"} come France, then Rouen directly under it.
    for (size_t k = parts.size(); k-- > 0;)
      if (!parts[k].empty()) node = b.NodeFor(node, parts[k], static_cast<long>(at[p].size()));
    if (node < 0) continue;  // a place of empty parts only
    ++b.index.places_used;
    std::vector<PlaceEvent>& events = b.index.nodes[node].events;
    // Appends, since several places of the tree can fold to the same node.
    events.insert(events.end(), at[p].begin(), at[p].end());
  }

  PlaceIndex& index = b.index;
  for (size_t n = 0; n < index.nodes.size(); ++n) {
    PlaceNode& node = index.nodes[n];
    long most = 0;
    // The strict comparison keeps the first of two equal counts, and the map runs in byte order:
    // "ROUEN" and "Rouen" with 3 events each show "ROUEN".
    for (const auto& [spelling, count] : b.spellings[n])
      if (count > most) {
        most = count;
        node.shown = spelling;
      }
    std::stable_sort(node.events.begin(), node.events.end(),
                     [](const PlaceEvent& a, const PlaceEvent& b) {
                       // Day 0 means no date: its first member is true, which sorts after false,
                       // so days 0, 30, 20 become 20, 30, 0.
                       return std::make_tuple(a.sort_day == 0, a.sort_day) <
                              std::make_tuple(b.sort_day == 0, b.sort_day);
                     });
    // Its events count for it and for every place it lies in.
    for (int up = static_cast<int>(n); up >= 0; up = index.nodes[up].parent) {
      // Only the node's own events are added on the way up, so none counts twice: with 3 here and
      // 2 in the parent, the parent's total is 5.
      index.nodes[up].total += static_cast<long>(node.events.size());
      for (const PlaceEvent& e : node.events) ++index.nodes[up].by_kind[static_cast<int>(e.kind)];
    }
    if (node.parent < 0)
      index.roots.push_back(static_cast<int>(n));
    else
      index.nodes[node.parent].children.push_back(static_cast<int>(n));
  }
  const auto in_order = [&](int a, int b) {
    return std::tie(index.nodes[a].key, index.nodes[a].shown) <
           std::tie(index.nodes[b].key, index.nodes[b].shown);
  };
  // Only the lists of indexes are sorted; moving the nodes themselves would break every parent and
  // child link.
  std::sort(index.roots.begin(), index.roots.end(), in_order);
  for (PlaceNode& node : index.nodes)
    std::sort(node.children.begin(), node.children.end(), in_order);

  // Page names from the folded parts, largest first; a hash form that meets another's is told
  // apart.
  std::unordered_set<std::string> bases;
  for (size_t n = 0; n < index.nodes.size(); ++n) {
    std::vector<std::string> keys;
    for (int up = static_cast<int>(n); up >= 0; up = index.nodes[up].parent)
      keys.push_back(index.nodes[up].key);
    std::reverse(keys.begin(), keys.end());
    const std::string base = PlacePageBase(keys);
    index.nodes[n].page_base = base;
    // insert fails when the name is taken, so the next suffix is tried: base, base_z2, base_z3.
    // Each page thus gets a file of its own.
    for (int k = 2; !bases.insert(index.nodes[n].page_base).second; ++k)
      index.nodes[n].page_base = base + "_z" + std::to_string(k);
  }
  return index;
}
