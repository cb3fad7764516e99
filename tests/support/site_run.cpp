#include "tests/support/site_run.h"

#include "tests/support/temp_dir.h"

namespace testsite {

testdb::FatalExit BuildSiteIn(const std::string& dir, const SiteRequest& request,
                              SiteSummary* summary) {
  testdb::ScopedChdir in(dir);
  testdb::FatalCapture capture;
  try {
    const SiteSummary s = BuildSite(request, nullptr);
    if (summary != nullptr) *summary = s;
  } catch (const testdb::FatalExit& e) {
    return e;
  }
  return {};
}

}  // namespace testsite
