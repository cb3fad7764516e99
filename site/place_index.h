#pragma once
// The places of the site, from the parts the file gives them (tree::Place::parts, the smallest
// first), grouped and sorted with the largest first: France > Normandie > Seine-Maritime >
// Rouen. Parts that differ only by case, accents or punctuation are one place, shown as most of
// its events write it; empty parts are left out. Each place holds the births, baptisms,
// marriages, deaths and burials that happened there, by date. Only events shown in full count:
// those of persons shown by name only, and of families whose details are kept back, are neither
// listed nor counted, and a place that only they used is not there at all. Pure.
#include <cstdint>
#include <string>
#include <vector>

#include "site/tree_site_model.h"

constexpr size_t kPlaceEventsPerPage = 500;

enum class PlaceEventKind { kBirth, kBaptism, kMarriage, kDeath, kBurial };
constexpr int kPlaceEventKinds = 5;

struct PlaceEvent {
  int32_t sort_day = 0;  // 0: no date, listed last
  PlaceEventKind kind = PlaceEventKind::kBirth;
  const tree::Event* event = nullptr;
  int person = -1;  // the person's event, or
  int family = -1;  // the family's (a marriage)
};

struct PlaceNode {
  std::string key;    // the part's folded words
  std::string shown;  // its spelling in most events
  int parent = -1;
  int depth = 0;                        // 0 for a largest part (a country)
  std::vector<int> children;            // in French order
  std::vector<PlaceEvent> events;       // that happened at exactly this place, by date
  long total = 0;                       // its events and those of the places within it
  long by_kind[kPlaceEventKinds] = {};  // the same, by kind
  std::string page_base;                // PlacePageBase: its pages are page_base + ".html", ...
};

struct PlaceIndex {
  std::vector<PlaceNode> nodes;
  std::vector<int> roots;  // the largest parts, in French order
  long places_used = 0;    // places of the tree (distinct PLAC values) with an event listed
};

PlaceIndex BuildPlaceIndex(const TreeSite& site);

// How many pages a place's events take (at least one), and the path of page `part` (from 0).
int PlacePageCount(const PlaceNode& node);
std::string PlacePage(const PlaceNode& node, int part);
