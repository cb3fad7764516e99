#pragma once
// A made site walked in the headless browser as a visitor walks it: pages opened from the disk,
// links found in the DOM the browser built, never page names worked out by the test.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace testbrowser {

// Opens the page at `path` (from the site's top, "index.html") of the site in folder `site` (an
// absolute path) and returns its DOM; a failure to render fails the test and gives "".
std::string OpenSitePage(const std::string& site, const std::string& path);

// The page (a path from the site's top) that the link showing `name` leads to from the page at
// `path`, by its href as `dom` holds it: the first <a href="…"><bdi>name</bdi></a>, as the site
// names persons and surnames. "" when the page has no such link.
std::string FollowNameLink(const std::string& path, const std::string& dom,
                           const std::string& name);

// The fixture of browser tests over one site made for the whole suite. The suite's
// SetUpTestSuite calls StartSuite and, when it answers true, makes the site under dir_, puts how
// that went into made_ and the site's folder (absolute) into site_. Each test is skipped without
// chromium and fails when the making did not exit with status 0.
class SiteSuite : public ::testing::Test {
 protected:
  // Makes dir_; false without chromium, when there is nothing to make.
  static bool StartSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static testdb::TempDir* dir_;
  static testdb::ProgramRun made_;
  static std::string site_;
};

}  // namespace testbrowser
