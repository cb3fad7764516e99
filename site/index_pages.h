#pragma once
// The index of the site made from the tree: the home page (the tree's title, its counts, the
// root person, who is shown by name only and why, the letters and the most frequent surnames),
// one page per letter listing its surnames with their number of persons and their span of years,
// and for each surname the pages of its bearers (kBearersPerPage to a page). Spans count only
// the persons shown in full.
#include <string>

#include "site/tree_site_model.h"

std::string HomePage(const TreeSite& site);
// The page of site.letters[letter].
std::string LetterIndexPage(const TreeSite& site, size_t letter);
// Page `part` (from 0) of the bearers of site.groups[group].
std::string SurnamePageHtml(const TreeSite& site, size_t group, int part);
// How many pages the bearers of a surname take.
int SurnamePageCount(const SiteSurname& group);

// The letters of the index that have names, each a link with its number of surnames (a <ul>),
// from the page at `from`.
std::string LetterIndexList(const TreeSite& site, const std::string& from);
