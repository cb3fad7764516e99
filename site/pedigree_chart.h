#pragma once
// The chart of a person's page: the person and three generations above them (parents,
// grandparents, great-grandparents: 14 places), drawn in HTML and CSS as boxes in four columns,
// each with the place's kinship, the name as a link and the years. It is a list in Sosa order
// (the person, the father, the mother, the father's father, ...), which is what a screen reader
// reads and what shows without the stylesheet; empty places are there as such; on a narrow
// screen the chart scrolls sideways, on paper it prints whole. A person already on the way down
// to the person (a cycle in the file) is not repeated above: that place is empty.
#include <string>

#include "site/tree_site_model.h"

constexpr int kPedigreePlaces = 15;  // the person and 14 ancestors

// The persons of the 15 places, by Sosa number from 1 (index 0 unused): -1 for an empty place.
struct PedigreePlaces {
  int person[kPedigreePlaces + 1];
};
PedigreePlaces PedigreeOf(const tree::FamilyTree& tree, int person);

// The chart's section; "" when no parent of the person is known.
std::string PedigreeChart(const TreeSite& site, int person);
