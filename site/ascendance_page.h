#pragma once
// The page of the root's ancestors, ascendance.html: the fan (fan_chart.h), the completeness of
// every generation in a table, then the generations one by one, each heading with how many of
// its places are known (in numbers and per cent) and how many different persons fill them, and
// each ancestor under their Sosa number as a link with their years and, for a person shown in
// full, the places of their birth and death. An ancestor met again (implex) is listed under that
// number too, as a link to their first number instead of their branch again.
#include <string>

#include "site/tree_site_model.h"

extern const char kAscendancePage[];  // "ascendance.html"

std::string AscendancePage(const TreeSite& site);

// The anchor of a Sosa number on that page: "sosa-12".
std::string SosaAnchor(const std::string& sosa);

// "grands-parents", ...: what a generation is to the root; "" beyond the great-grandparents.
std::string GenerationWord(int generation);
