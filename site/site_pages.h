#pragma once
// The site's files from its model: index.html (counts, the letters, the surnames with their
// number of persons), one page per letter with every person's entry, and the stylesheet.
// French, UTF-8 HTML5 that needs no script and fetches nothing. Pure: the same model gives the
// same bytes.
#include <string>
#include <vector>

#include "site/site_model.h"

struct SiteFile {
  std::string name;   // plain file name inside the site's folder
  std::string bytes;  // UTF-8
};

// Told of each person as its entry is written: i of n, and the shown name (code page 437).
using EntryProgress = void (*)(long i, long n, const std::string& name);

std::string IndexPage(const SiteModel& model);
// The page of model.pages[page]; `done` counts the entries written before it, for `progress`
// (which may be nullptr).
std::string LetterPageHtml(const SiteModel& model, size_t page, long& done, EntryProgress progress);
extern const char kStyleSheet[];

// Every file of the site: index.html, style.css, then the letter pages in index order.
std::vector<SiteFile> SiteFiles(const SiteModel& model, EntryProgress progress);
