/*
 * Helpers for tests that read a generated site through a headless browser. OpenSitePage returns a
 * page's DOM as text, FollowNameLink finds the next page in that text, and SiteSuite holds the
 * folder and the run that a whole suite shares.
 */
#include "tests/support/site_browsing.h"

#include "tests/support/headless_browser.h"
#include "tests/support/html_check.h"

namespace testbrowser {

// A failed load is recorded without stopping the test, which goes on with an empty string.
std::string OpenSitePage(const std::string& site, const std::string& path) {
  const Rendered r = DumpDom(FileUrl(site + "/" + path));
  EXPECT_TRUE(r.ok) << path << ": " << r.error;
  return r.ok ? r.dom : "";
}

std::string FollowNameLink(const std::string& path, const std::string& dom,
                           const std::string& name) {
  const std::string opening = "<a href=\"", closing = "\"><bdi>" + name + "</bdi></a>";
  for (size_t end = dom.find(closing); end != std::string::npos; end = dom.find(closing, end + 1)) {
    // The nearest opening before the name is taken; the search moves on if what lies between is
    // not a plain href.
    const size_t start = dom.rfind(opening, end);
    if (start == std::string::npos) continue;
    const std::string href = dom.substr(start + opening.size(), end - start - opening.size());
    // Text or a link with more attributes than its href between them: not this link.
    if (href.find_first_of("\"<>") == std::string::npos) return testhtml::Resolve(path, href);
  }
  return "";
}

testdb::TempDir* SiteSuite::dir_ = nullptr;
testdb::ProgramRun SiteSuite::made_;
std::string SiteSuite::site_;

// False leaves dir_ null, so the suite must not use it then. The cleared made_ has status -1, so
// SetUp fails each test until a successful run is stored there.
bool SiteSuite::StartSuite() {
  if (ChromiumPath().empty()) return false;
  dir_ = new testdb::TempDir;
  made_ = {};
  return true;
}

void SiteSuite::TearDownTestSuite() {
  delete dir_;
  dir_ = nullptr;
}

void SiteSuite::SetUp() {
  if (ChromiumPath().empty()) GTEST_SKIP() << "chromium is not installed (or set GEDCOM_CHROMIUM)";
  ASSERT_EQ(made_.status, 0) << made_.output;
}

}  // namespace testbrowser
