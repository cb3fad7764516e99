#pragma once
// The pages of the descendants of the root's patrilineal ancestor (the oldest reached from the
// root by fathers): descendance.html, and descendance/page-2.html, ... beyond
// kDescendantsPerPage entries. Each descendant under their d'Aboville number, as a link with
// their years and their spouses as links; a descendant met again (cousins who married) is
// listed there as a link to their first number, their branch not repeated.
#include <string>

#include "site/descendance.h"
#include "site/tree_site_model.h"

constexpr size_t kDescendantsPerPage = 500;

extern const char kDescendancePage[];  // "descendance.html"

// How many pages the entries take (at least one), and the path of page `part` (from 0).
int DescendancePageCount(const Descendance& descendance);
std::string DescendancePagePath(int part);

std::string DescendancePage(const TreeSite& site, const Descendance& descendance, int part);
