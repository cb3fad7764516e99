#pragma once
// A person's page: the name as the file writes it; for a person shown in full, their portrait,
// the sex, the other names and every event shown, with dates in French, places, and the age at
// death (ages.h); their Sosa numbers in the root's ascendance; the chart of three generations
// above them (pedigree_chart.h); the parents, the brothers and sisters (by birth order where
// dates allow, half-brothers and half-sisters marked), each family with the spouse, its events
// (the age at marriage), the children and their children; the notes, the documents copied into
// the site, the sources with their citations. A person shown by name only keeps the name and the
// links to the family: no date, place, event, note, source or document of theirs, and none of a
// family of theirs.
#include <string>

#include "site/tree_site_model.h"

std::string PersonPage(const TreeSite& site, int person);
