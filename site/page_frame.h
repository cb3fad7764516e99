#pragma once
// The frame of every page of the site made from the tree: the head, a link to skip to the
// content, the site's title, the search box (search.h: it works with the script, and leads to
// the search page without it), the menu (home, places, ascendance, descendance, statistics,
// search) and the letters of the index of names, the main part and the footer. Pages lie at
// different depths (index.html at the top, noms/lettre-a.html one folder down,
// personnes/HH/NAME.html two), so every link is relative to the page: the site works from the disk
// as from a web server.
#include <string>

#include "site/tree_site_model.h"

struct PageFrame {
  std::string path;   // the page, from the site's top: "index.html", "personnes/3f/id-I1.html"
  std::string title;  // the page's own title, plain text ("" for the home page)
};

// The link from the page at `from` to the page at `to` (both from the site's top).
std::string Href(const std::string& from, const std::string& to);

// The whole page around `main_html` (the content of <main>, already made safe).
std::string FramedPage(const TreeSite& site, const PageFrame& frame, const std::string& main_html);

// "0 personne", "1 personne", "2 personnes": French keeps the singular below two.
std::string CountOf(long n, const char* singular, const char* plural);

// A share in thousandths as French writes a percentage: "75 %", "37,5 %", "moins de 0,1 %" for a
// share above zero that rounds to none (`some`), "0 %".
std::string PercentText(long per_mille, bool some);
