#pragma once
// statistiques.html: the figures of statistics.h, each chart with its table.
#include <string>

#include "site/statistics.h"
#include "site/tree_site_model.h"

extern const char kStatisticsPage[];  // "statistiques.html"

// Generations of the ascendance that its chart shows (the ascendance page has them all).
constexpr size_t kCompletenessChartGenerations = 20;

std::string StatisticsPage(const TreeSite& site, const SiteStatistics& statistics);
