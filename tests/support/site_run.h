#pragma once
// The site builder run in-process in a directory, with the fatal path observed.
#include <string>

#include "site/build_site.h"
#include "tests/support/fatal_capture.h"

namespace testsite {

// Runs BuildSite in `dir`; the fatal error it ended with (empty when none), the summary in
// *summary when it did not fail.
testdb::FatalExit BuildSiteIn(const std::string& dir, const SiteRequest& request,
                              SiteSummary* summary = nullptr);

}  // namespace testsite
