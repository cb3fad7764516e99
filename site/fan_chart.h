#pragma once
// The fan of the root's ancestors that opens the ascendance page: an inline SVG half disc, the
// root at its centre and each generation a ring of sectors above (the father's side on the left),
// over kFanGenerations generations. Each known ancestor's sector is a link to their page with
// their name (shortened where it does not fit, whole in the sector's <title> for a pointer and
// a screen reader, with the years of a person shown in full; a person shown by name only has
// their name alone); an empty place is drawn empty; an ancestor met more than once (implex) is
// marked. The list of the page is its text alternative.
#include <string>

#include "site/tree_site_model.h"

constexpr int kFanGenerations = 7;

// The person of each Sosa number 1 to 2^kFanGenerations - 1 (index 0 unused), -1 for an empty
// place; every way up is followed, implex included, cycles cut as the ascendance cuts them.
std::vector<int> FanPlaces(const TreeSite& site);

// The chart as a <figure>; "" when there is no root. `from` is the page it is on.
std::string FanChart(const TreeSite& site, const std::string& from);

// A text cut to at most `max_chars` characters (UTF-8), "…" ending a cut one.
std::string Shortened(const std::string& text, size_t max_chars);
