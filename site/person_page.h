#pragma once
// A person's page: the name as the file writes it; for a person shown in full, the sex, the
// other names and every event shown, with dates in French and places; the parents, the brothers
// and sisters (by birth order where dates allow, half-brothers and half-sisters marked), each
// family with the spouse, its events and the children; the notes, the sources with their
// citations, the documents. A person shown by name only keeps the name and the links to the
// family: no date, place, event, note, source or document of theirs, and none of a family of
// theirs.
#include <string>

#include "site/tree_site_model.h"

std::string PersonPage(const TreeSite& site, int person);
