#pragma once
// The search of persons by any part of their names, on every page, with no server: the box of
// the page frame, the small script recherche.js that answers it as one types (the first
// kSearchResultsShown persons with their years, and how many there are), and the search data
// recherche-donnees.js, which the script loads only when the box is first used. Both are
// scripts of the site loaded with <script src>, which a browser allows from the disk (file://)
// where it would refuse to fetch a data file, and which a strict Content-Security-Policy allows
// too (no inline script, no handler in the markup). Names are compared by their folded words
// (letter_folding.h: accents and case aside), the script folding the query by the same table.
// Without the script the box leads to recherche.html, which offers the index of names.
//
// The data holds no more than the pages show: one array [folded names, shown name, years,
// page] per person in the order of the index; for a person shown by name only, the first name
// and the page alone (no other name, no years). The page is "HH/NAME" for
// personnes/HH/NAME.html.
#include <string>

#include "site/tree_site_model.h"

constexpr int kSearchResultsShown = 20;  // in the box
constexpr int kSearchPageResults = 200;  // on the search page

extern const char kSearchPage[];        // "recherche.html"
extern const char kSearchScript[];      // "recherche.js"
extern const char kSearchDataScript[];  // "recherche-donnees.js"

std::string SearchData(const TreeSite& site);
std::string SearchScript();
std::string SearchPage(const TreeSite& site);
