#pragma once
// A person as every list of the site names them: a link to their page with their name, and the
// years of their birth and death when they are shown in full. The one routine for it, so that
// no list shows more of a person than the rule allows.
#include <string>

#include "site/tree_site_model.h"

// The years beside a name: "(1788–1861)", "(né en 1788)", "(née en 1788)", "(décédé en 1861)";
// "" when none is shown. Plain text.
std::string YearsText(const TreeSite& site, int person);

// The shown name of a person, escaped: "(sans nom)" when the file gives none.
std::string NameHtml(const TreeSite& site, int person);

// <a href="...">name</a> and the years, from the page at `from` (a path from the site's top).
std::string PersonLink(const TreeSite& site, int person, const std::string& from);
