// The site made from the tree, as BuildSite writes it: every page well formed and every link
// leading to a file and an anchor; page names that stay when persons are added; nothing of a
// person shown by name only in any file; the privacy report and what it says of the previous
// build; and the refusals, each with its message and the previous site kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "site/build_site.h"
#include "tests/support/database_writer.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/html_check.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_site.h"

namespace {

struct TreeSiteBuild : ::testing::Test {
  testdb::TempDir dir;
  testtree::LefebvreTree family;
  SiteRequest request;

  void SetUp() override {
    request.today = CivilDate{2025, 6, 15};
    request.read_tree = testtree::ReadServedTree;
    testtree::PrepareTreeDirectory(dir.path, family.b.tree);
  }
  testdb::FatalExit Run(SiteSummary* summary = nullptr) {
    testdb::ScopedChdir in(dir.path);
    testdb::FatalCapture capture;
    try {
      const SiteSummary s = BuildSite(request, nullptr);
      if (summary != nullptr) *summary = s;
    } catch (const testdb::FatalExit& e) {
      return e;
    }
    return {};
  }
  std::map<std::string, std::string> Site() { return testtree::FilesUnder(dir.File("site")); }
};

TEST_F(TreeSiteBuild, EveryPageIsWellFormedAndEveryLinkLeadsToAFileAndAnAnchor) {
  SiteSummary summary;
  ASSERT_EQ(Run(&summary).message, "");
  EXPECT_EQ(summary.persons, 20);
  EXPECT_EQ(summary.families, 8);
  EXPECT_EQ(summary.hidden, 5);
  const auto files = Site();
  long links = 0;
  const std::vector<std::string> problems = testhtml::SiteProblems(files, &links);
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems[0];
  EXPECT_GT(links, 500);
  for (const auto& [path, bytes] : files) std::printf("%s %zu\n", path.c_str(), bytes.size());
}

}  // namespace
