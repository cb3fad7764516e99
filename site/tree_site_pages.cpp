/*
 * Builds the descendance and the place index, lists each output file as a job whose closure can
 * render it, and only then runs the jobs. Filling the list renders nothing, so it holds paths and
 * closures for the whole site but no page bytes. The closures read the shared models by reference,
 * so those must stay unchanged until the last job ends.
 */
#include "site/tree_site_pages.h"

#include <functional>
#include <string>
#include <vector>

#include "site/ascendance_page.h"
#include "site/descendance.h"
#include "site/descendance_page.h"
#include "site/index_pages.h"
#include "site/page_names.h"
#include "site/parallel_work.h"
#include "site/person_page.h"
#include "site/place_index.h"
#include "site/place_pages.h"
#include "site/search.h"
#include "site/statistics.h"
#include "site/statistics_page.h"
#include "site/tree_style.h"

namespace {

// A file of the site still to be made: its path, what makes its bytes, the person whose page it
// is (-1 for the other files).
struct PageJob {
  std::string path;
  std::function<std::string()> make;
  int person = -1;
};

}  // namespace

void MakeSitePages(const TreeSite& site, const SitePageSink& sink, int workers) {
  // The models that several pages read are made first; the pages then are independent.
  const Descendance descendance =
      BuildDescendance(site, PatrilinealAncestor(*site.tree, site.root));
  const PlaceIndex places = BuildPlaceIndex(site);

  std::vector<PageJob> jobs;
  jobs.push_back({"index.html", [&] { return HomePage(site); }});
  jobs.push_back({"style.css", [] { return std::string(kTreeStyleSheet); }});
  jobs.push_back({kSearchScript, [] { return SearchScript(); }});
  jobs.push_back({kSearchDataScript, [&] { return SearchData(site); }});
  jobs.push_back({kSearchPage, [&] { return SearchPage(site); }});
  jobs.push_back({kAscendancePage, [&] { return AscendancePage(site); }});
  // `part` is captured by value: the closure runs after this loop has ended, when a reference to
  // it would dangle.
  for (int part = 0; part < DescendancePageCount(descendance); ++part)
    jobs.push_back({DescendancePagePath(part),
                    [&, part] { return DescendancePage(site, descendance, part); }});
  jobs.push_back({kPlacesPage, [&] { return PlacesIndexPage(site, places); }});
  for (size_t n = 0; n < places.nodes.size(); ++n)
    for (int part = 0; part < PlacePageCount(places.nodes[n]); ++part)
      jobs.push_back({PlacePage(places.nodes[n], part), [&, n, part] {
                        return PlacePageHtml(site, places, static_cast<int>(n), part);
                      }});
  // The statistics are computed inside the job, since no other page here reads them.
  jobs.push_back(
      {kStatisticsPage, [&] { return StatisticsPage(site, ComputeStatistics(site, places)); }});
  for (size_t l = 0; l < site.letters.size(); ++l)
    jobs.push_back({site.letters[l].page, [&, l] { return LetterIndexPage(site, l); }});
  // Parts count from 0, as in BearerPage: its links hold only while SurnamePageCount cuts groups
  // by kBearersPerPage too.
  for (size_t g = 0; g < site.groups.size(); ++g)
    for (int part = 0; part < SurnamePageCount(site.groups[g]); ++part)
      jobs.push_back({SurnamePage(site.groups[g].page_base, part),
                      [&, g, part] { return SurnamePageHtml(site, g, part); }});
  // The sink receives the index in site.persons, not Person::number: the first person is 0.
  for (size_t i = 0; i < site.persons.size(); ++i)
    jobs.push_back({site.persons[i].page, [&, i] { return PersonPage(site, static_cast<int>(i)); },
                    static_cast<int>(i)});

  ForEachInParallel(static_cast<int>(jobs.size()), workers, [&](int j) {
    const PageJob& job = jobs[static_cast<size_t>(j)];
    // The bytes are a temporary, gone once the sink returns: it must copy what it keeps.
    sink(job.path, job.make(), job.person);
  });
}
