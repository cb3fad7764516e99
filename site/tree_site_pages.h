#pragma once
// Every file of the site made from the tree, each handed on as soon as it is made, so that a site
// of a hundred thousand pages is never held whole in memory: index.html, style.css, the search's
// scripts and page, the ascendance, the descendance, the places, the statistics, the letters, the
// surnames' pages, then one page per person in the tree's order. Pure: the same model gives the
// same files (the media files are the builder's, media_copy.h, written before).
#include <functional>
#include <string>

#include "site/tree_site_model.h"

// Called with each file's path from the site's top and its bytes; `person` is the person whose
// page it is, -1 for the other files.
using SitePageSink =
    std::function<void(const std::string& path, const std::string& bytes, int person)>;

// With `workers` above 1 the files (each one independent of the others once the models of the
// descendance and the places are made) are made and handed to the sink by that many threads at
// once, the calling thread among them, in no set order; the sink must then be safe to call from
// several threads. With 1, in the order above.
void MakeSitePages(const TreeSite& site, const SitePageSink& sink, int workers = 1);
