/*
 * Turns a tree into the site's folder plus two files beside it, the privacy report and the state
 * that the next build compares with. The tree is first matched with the lines of GEDCOM.txt, then
 * media and pages are written, the pages by several threads sharing a counter and the first
 * failure. The site is put in place before the two files are committed, so a failure's message
 * depends on which side of that step it falls.
 */
#include "site/build_tree_site.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/host/cp437.h"
#include "platform/host/fatal.h"
#include "platform/host/output_set.h"
#include "platform/host/whole_file.h"
#include "site/media_copy.h"
#include "site/parallel_work.h"
#include "site/privacy_report.h"
#include "site/site_folder.h"
#include "site/site_messages.h"
#include "site/tree_check.h"
#include "site/tree_site_model.h"
#include "site/tree_site_pages.h"

namespace {

// "/home/a/site" gives "/home/a" and "/site" gives "/". The path must contain a slash: without one
// the whole text comes back.
std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string BaseOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The root already ends in a slash, so it is joined without a second one.
std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

// The previous build's state, or nullptr when there is none to compare with.
std::unique_ptr<std::set<std::string>> PreviousState(const std::string& path) {
  // A file that cannot be read and one that does not parse are treated alike: the report is then
  // made without a comparison.
  std::string bytes;
  int error = 0;
  if (!platform::ReadWholeFile(path, &bytes, &error)) return nullptr;
  bool valid = false;
  auto pages = std::make_unique<std::set<std::string>>(ReadPrivacyState(bytes, &valid));
  return valid ? std::move(pages) : nullptr;
}

// The ending that says the previous site is kept is true only until the new one is in place, hence
// the flag.
[[noreturn]] void FatalForReport(const platform::OutputError& error, const SiteRequest& request,
                                 bool site_in_place) {
  platform::Fatal(ReportText(error, site_in_place) +
                  (site_in_place ? "." : SiteKeptEnding(request.folder)));
}

std::string PrivacyReportPath(const std::string& site_folder) {
  return site_folder + "-confidentialite.txt";
}

// For "/home/a/site" this is "/home/a/.site-confidentialite.etat".
std::string PrivacyStatePath(const std::string& site_folder) {
  return JoinPath(ParentOf(site_folder), "." + BaseOf(site_folder) + "-confidentialite.etat");
}

}  // namespace

SiteSummary BuildSiteFromTree(const SiteRequest& request, const GedcomTxt& lines,
                              const std::string& tree_path, tree::FamilyTree tree,
                              EntryProgress progress) {
  // Persons are matched before the output folder is opened, so a mismatch ends the run with
  // nothing written.
  const TreeMatch match = MatchGedcomTxtToTree(lines.persons, tree);
  if (match.bad_line != 0)
    platform::Fatal("GEDCOM.txt et " + tree_path + " ne viennent pas de la même importation : " +
                    match.problem + ". Importez de nouveau le fichier .ged et refaites l'export" +
                    SiteKeptEnding(request.folder));

  // A folder that cannot be replaced is refused before any page is made.
  platform::DirectoryOutput out;
  OpenSiteFolder(out, request);
  const std::string report_path = PrivacyReportPath(out.target);
  const std::string state_path = PrivacyStatePath(out.target);
  // Must be read before the commit at the end, which puts the new state under the same name.
  const auto previous = PreviousState(state_path);
  // `tree` is this function's own parameter, so it outlives `site` and the threads that read
  // through it.
  TreeSite site = BuildTreeSite(tree, request.today, request.show_all);
  CopyMedia(site, [&](const std::string& path, std::string_view bytes) {
    WriteSiteFile(out, request, path, bytes);
  });

  // The persons' pages are written by several threads: a failure is kept (the first one) and
  // reported once they are done, from this thread, as is the progress.
  const long n = static_cast<long>(tree.persons.size());
  // Lets the callback below tell whether it runs on the calling thread, the one allowed to report
  // progress.
  const std::thread::id main_thread = std::this_thread::get_id();
  std::atomic<long> done{0};
  std::mutex failure_mutex;
  std::optional<platform::DirectoryError> failure;
  out.start_writeback = true;
  MakeSitePages(
      site,
      [&](const std::string& path, const std::string& bytes, int person) {
        // Local to each call, so that threads do not write over one another's error; it is copied
        // to `failure` under the mutex.
        platform::DirectoryError error;
        if (!platform::WriteDirectoryFile(out, path, bytes, &error)) {
          const std::lock_guard<std::mutex> hold(failure_mutex);
          if (!failure) failure = error;
        }
        // A negative number marks a page that is not a person's, which does not count towards the
        // progress.
        if (person < 0) return;
        // fetch_add returns the count before the addition, hence the + 1. Since other threads
        // count too, the figures told may jump, say from 1 to 5, but do not go back.
        const long shown = done.fetch_add(1) + 1;
        if (progress != nullptr && std::this_thread::get_id() == main_thread)
          progress(shown, n, platform::Utf8ToCp437(site.persons[person].name, '?'));
      },
      WorkersForFiles());
  // Read without the mutex because the pages are finished by now. It must come before the marker
  // and the replacement, so that an incomplete site never takes the previous one's place.
  if (failure) FatalForSiteFile(out, request, *failure);
  // The other threads may have made the last pages: the window ends at the whole count.
  if (progress != nullptr && n > 0)
    progress(n, n, platform::Utf8ToCp437(site.persons.back().name, '?'));
  WriteSiteFile(out, request, kSiteMarkerName,
                "Written by gedcom-site from GEDCOM.sqlite. The whole folder is "
                "replaced at each build.\n");

  // The report and the state are made ready before the site takes its place, and put in place
  // right after it.
  platform::OutputSet beside;
  // One error serves the three calls below: || stops at the first that fails, so it still
  // describes that one.
  platform::OutputError error;
  // The order matters: index 0 below is the report and index 1 the state.
  const std::vector<std::string> names = {BaseOf(report_path), BaseOf(state_path)};
  if (!platform::BeginOutputSet(beside, ParentOf(out.target), names, &error) ||
      !platform::WriteOutput(beside, 0, PrivacyReport(site, out.target, previous.get()), &error) ||
      !platform::WriteOutput(beside, 1, PrivacyState(site), &error))
    FatalForReport(error, request, false);
  SiteSummary summary;
  PutSiteInPlace(out, request, &summary);
  // From here the new site is already in place, so the message must not say that the previous one
  // was kept.
  if (!platform::CommitOutputSet(beside, &error)) FatalForReport(error, request, true);
  summary.report = report_path;
  summary.persons = n;
  summary.families = static_cast<long>(tree.families.size());
  // Both kinds of persons shown by name only are counted together.
  summary.hidden = site.name_only_living + site.name_only_restricted;
  return summary;
}
