#pragma once
// The privacy report: a text file beside the site, never inside it, that lists every person the
// site shows by name only with the rule and the date (or the relative) that decided it, and
// every person shown in full since the previous build, so that the user can check the site
// before publishing it. What it needs of the previous build (the pages of the persons then shown
// by name only) is kept beside it too, in the state file. It lists as well the documents shown
// whose file could not be copied (missing, refused), with why. Pure: texts in, texts out.
#include <set>
#include <string>
#include <string_view>

#include "site/tree_site_model.h"

// The report (UTF-8). `site_folder` is where the site lies, for its first lines;
// `previous` the state of the previous build, nullptr when there was none.
std::string PrivacyReport(const TreeSite& site, const std::string& site_folder,
                          const std::set<std::string>* previous);

// Why the rule decides as it does for one person, in French: "Naissance : 3 mars 1990, il y a
// moins de 100 ans ; aucun décès connu", "d'après sa mère Rose DURAND (Naissance : 1950) :
// née en 1990 au plus tard".
std::string PrivacyReason(const TreeSite& site, int person);

// The state of this build: the pages of the persons shown by name only, one to a line.
std::string PrivacyState(const TreeSite& site);
// The pages that a state lists; a text that is not a state (damaged, of another version)
// lists none, and `*valid` (when given) says so.
std::set<std::string> ReadPrivacyState(std::string_view text, bool* valid = nullptr);
