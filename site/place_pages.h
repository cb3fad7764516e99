#pragma once
// The pages of the places (place_index.h): lieux.html lists the largest places (countries, as
// the file gives them) with those within them, each with its number of events; each place has a
// page of its own below lieux/ (hashed folders, as the persons'), with the places it lies in,
// those within it, its counts by kind and its events by date (kPlaceEventsPerPage to a page):
// the date in French, the kind, and the person (or the couple) as links.
#include <string>

#include "site/place_index.h"
#include "site/tree_site_model.h"

extern const char kPlacesPage[];  // "lieux.html"

std::string PlacesIndexPage(const TreeSite& site, const PlaceIndex& places);
// Page `part` (from 0) of places.nodes[node].
std::string PlacePageHtml(const TreeSite& site, const PlaceIndex& places, int node, int part);
