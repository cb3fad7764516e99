/*
 * Takes one platform::DirectoryOutput through a site build: OpenSiteFolder first, WriteSiteFile
 * once per file, then PutSiteInPlace, all on the same `out`. A failed step goes to FatalForFolder
 * and does not return, so a caller has no error to check. FinishKilledBuild stands apart: it works
 * on a DirectoryOutput of its own and drops its error.
 */
#include "site/site_folder.h"

#include "platform/host/fatal.h"
#include "site/site_messages.h"

namespace {

struct WaitNotice {
  const SiteRequest* request;
  const platform::DirectoryOutput* out;
};

void SayWaiting(void* context) {
  const auto* notice = static_cast<const WaitNotice*>(context);
  // The target is read when the callback runs, not when the notice is made, which is why
  // WaitNotice points at `out`.
  const std::string& site = notice->out->target;
  notice->request->waiting(FolderHoldingSite(site));
}

[[noreturn]] void FatalForFolder(const platform::DirectoryOutput& out, const SiteRequest& request,
                                 const platform::DirectoryError& error) {
  // The target is still empty when the failure came before the folder was resolved; the folder as
  // given is named instead.
  const std::string site = out.target.empty() ? request.folder : out.target;
  platform::Fatal(SiteFolderText(error, site) + SiteKeptEnding(request.folder));
}

}  // namespace

std::string FolderHoldingSite(const std::string& site) {
  const size_t slash = site.rfind('/');
  // "/home/a/site" gives "/home/a". For "/site" the slash is at 0 and the substring would be "",
  // so "/" is returned.
  return slash == 0 || slash == std::string::npos ? "/" : site.substr(0, slash);
}

void FinishKilledBuild(const SiteRequest& request) {
  platform::DirectoryOutput out;
  WaitNotice notice{&request, &out};
  if (request.waiting != nullptr) {
    out.waiting = SayWaiting;
    out.waiting_context = &notice;
  }
  platform::DirectoryError ignored;
  platform::FinishKilledDirectoryOutput(out, request.folder, kSiteMarkerName, &ignored);
}

void OpenSiteFolder(platform::DirectoryOutput& out, const SiteRequest& request) {
  WaitNotice notice{&request, &out};
  if (request.waiting != nullptr) {
    out.waiting = SayWaiting;
    out.waiting_context = &notice;
  }
  platform::DirectoryError error;
  const bool opened = platform::CreateDirectoryOutput(out, request.folder, kSiteMarkerName, &error);
  // `notice` is a local, while `out` lives on in the caller: the pointers are cleared on success
  // and failure alike, or they would dangle.
  out.waiting = nullptr;
  out.waiting_context = nullptr;
  if (!opened) FatalForFolder(out, request, error);
}

void WriteSiteFile(platform::DirectoryOutput& out, const SiteRequest& request,
                   const std::string& name, std::string_view bytes) {
  platform::DirectoryError error;
  if (!platform::WriteDirectoryFile(out, name, bytes, &error)) FatalForFolder(out, request, error);
}

void FatalForSiteFile(platform::DirectoryOutput& out, const SiteRequest& request,
                      const platform::DirectoryError& error) {
  FatalForFolder(out, request, error);
}

void PutSiteInPlace(platform::DirectoryOutput& out, const SiteRequest& request,
                    SiteSummary* summary) {
  platform::DirectoryError error, left;
  if (!platform::CommitDirectoryOutput(out, &error, &left)) FatalForFolder(out, request, error);
  summary->folder = out.target;
  // Leftovers of the previous site are not a failure, because the commit has succeeded by now;
  // they only go into the summary.
  if (left.problem != platform::DirectoryProblem::kNone) {
    summary->previous_left = left.folder;
    summary->left_because = LeftoverCause(left);
  }
}
