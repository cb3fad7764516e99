#include "site/tree_site_pages.h"

#include "site/ascendance_page.h"
#include "site/descendance.h"
#include "site/descendance_page.h"
#include "site/index_pages.h"
#include "site/page_names.h"
#include "site/person_page.h"
#include "site/place_index.h"
#include "site/place_pages.h"
#include "site/search.h"
#include "site/statistics.h"
#include "site/statistics_page.h"
#include "site/tree_style.h"

void MakeSitePages(const TreeSite& site, const SitePageSink& sink) {
  sink("index.html", HomePage(site), -1);
  sink("style.css", kTreeStyleSheet, -1);
  sink(kSearchScript, SearchScript(), -1);
  sink(kSearchDataScript, SearchData(site), -1);
  sink(kSearchPage, SearchPage(site), -1);
  sink(kAscendancePage, AscendancePage(site), -1);
  {
    const Descendance descendance =
        BuildDescendance(site, PatrilinealAncestor(*site.tree, site.root));
    for (int part = 0; part < DescendancePageCount(descendance); ++part)
      sink(DescendancePagePath(part), DescendancePage(site, descendance, part), -1);
  }
  {
    const PlaceIndex places = BuildPlaceIndex(site);
    sink(kPlacesPage, PlacesIndexPage(site, places), -1);
    for (size_t n = 0; n < places.nodes.size(); ++n)
      for (int part = 0; part < PlacePageCount(places.nodes[n]); ++part)
        sink(PlacePage(places.nodes[n], part),
             PlacePageHtml(site, places, static_cast<int>(n), part), -1);
    sink(kStatisticsPage, StatisticsPage(site, ComputeStatistics(site, places)), -1);
  }
  for (size_t l = 0; l < site.letters.size(); ++l)
    sink(site.letters[l].page, LetterIndexPage(site, l), -1);
  for (size_t g = 0; g < site.groups.size(); ++g)
    for (int part = 0; part < SurnamePageCount(site.groups[g]); ++part)
      sink(SurnamePage(site.groups[g].page_base, part), SurnamePageHtml(site, g, part), -1);
  for (size_t i = 0; i < site.persons.size(); ++i)
    sink(site.persons[i].page, PersonPage(site, static_cast<int>(i)), static_cast<int>(i));
}
