#pragma once
// The site builder run in a directory: in-process with the fatal path observed, or as the
// program a user runs; and what a run may have changed there.
#include <map>
#include <string>

#include "site/build_site.h"
#include "tests/support/fatal_capture.h"

namespace testsite {

// Runs BuildSite in `dir`; the fatal error it ended with (empty when none), the summary in
// *summary when it did not fail.
testdb::FatalExit BuildSiteIn(const std::string& dir, const SiteRequest& request,
                              SiteSummary* summary = nullptr);

// gedcom-site run as a user runs it in dir, without a terminal, on 15 June 2025: `before` stands
// before it in the shell command ("ulimit -f 1;", testuser::AsProgramUser()), `args` after it
// (shell words).
struct ProgramRun {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string out, err;
};
ProgramRun RunSiteProgram(const std::string& dir, const std::string& args,
                          const std::string& before = "");

// Every entry under dir, hidden ones and folders included, by its path from there: a file's
// bytes, "<folder>" for a folder, "<other>" for anything else.
std::map<std::string, std::string> EverythingUnder(const std::string& dir);

}  // namespace testsite
