#include "site/tree_site_pages.h"

#include "site/index_pages.h"
#include "site/page_names.h"
#include "site/person_page.h"
#include "site/tree_style.h"

void MakeSitePages(const TreeSite& site, const SitePageSink& sink) {
  sink("index.html", HomePage(site), -1);
  sink("style.css", kTreeStyleSheet, -1);
  for (size_t l = 0; l < site.letters.size(); ++l)
    sink(site.letters[l].page, LetterIndexPage(site, l), -1);
  for (size_t g = 0; g < site.groups.size(); ++g)
    for (int part = 0; part < SurnamePageCount(site.groups[g]); ++part)
      sink(SurnamePage(site.groups[g].page_base, part), SurnamePageHtml(site, g, part), -1);
  for (size_t i = 0; i < site.persons.size(); ++i)
    sink(site.persons[i].page, PersonPage(site, static_cast<int>(i)), static_cast<int>(i));
}
