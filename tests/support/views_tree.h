#pragma once
// A tree for the site's views in a browser, on today = 15 June 2025: Étienne LEFEBVRE (1900-1970,
// number 1) and his ancestors over six generations (Sosa 2 to 63, a few places empty), whose
// parents Jacques and Marie are first cousins: the couple at Sosa 8 and 9 is at 12 and 13 too
// (implex). His cousin Étiennette ROUX (born 1990) may be living. Each ancestor is born and dies
// in a town of Normandy; Étienne has a portrait, "portrait.png" beside the .ged (the header's
// folder is the caller's to set).
#include "tests/support/tree_fixture.h"

namespace testtree {

struct ViewsTree {
  Builder b;
  int etienne = -1, etiennette = -1;
  int sosa[64];  // the person of each Sosa number, -1 for an empty place
  ViewsTree();
};

}  // namespace testtree
