#pragma once
// The figures of the statistics page, worked out from the model: the counts of the tree, births
// and deaths per decade, the most borne surnames and given names (by sex), the average lifespan
// by century of birth, the oldest persons, the completeness of the ascendance. Only what the
// site shows counts: a person shown by name only adds to the count of persons and to the names
// and nothing else (no date, no place, no age, no event of theirs). Pure.
#include <string>
#include <vector>

#include "site/ages.h"
#include "site/place_index.h"
#include "site/tree_site_model.h"

constexpr size_t kStatisticsTop = 10;  // names and oldest persons listed

struct NameCount {
  std::string name;  // as most of its bearers write it
  long count = 0;
  int group = -1;  // for a surname: its index in TreeSite::groups
};

struct DecadeCount {
  int decade = 0;  // 1850 for 1850-1859
  long births = 0, deaths = 0;
};

struct CenturyLifespan {
  int century = 0;  // 1700 for births in 1700-1799
  long persons = 0;
  double average_years = 0;
};

struct OldestPerson {
  int person = -1;
  AgeSpan age;
};

struct SiteStatistics {
  long persons = 0, families = 0, surnames = 0, places = 0, events = 0, sources = 0;
  std::vector<DecadeCount> decades;  // every decade from the first to the last with a date
  std::vector<NameCount> surnames_top, given_men, given_women;
  std::vector<CenturyLifespan> lifespans;  // by century, those with an age at death
  std::vector<OldestPerson> oldest;        // by age at death, the longest first
};

SiteStatistics ComputeStatistics(const TreeSite& site, const PlaceIndex& places);
