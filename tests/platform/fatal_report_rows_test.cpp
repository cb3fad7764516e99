// The fatal report on the screen's rows: broken at spaces, a word longer than a row cut, the
// rows limited with "..." where the report is left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/fatal_screen.h"

namespace {

TEST(WrapReportRows, BreaksAtSpacesCutsLongWordsAndMarksWhatIsLeft) {
  struct Case {
    const char* line;
    int width, max_rows;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 10, 3, {}},
      {"Disk full", 10, 3, {"Disk full"}},
      {"exactly 10", 10, 3, {"exactly 10"}},
      {"File not found: x", 10, 3, {"File not", "found: x"}},
      {"a  b", 1, 3, {"a", "b"}},
      {"/a/very/long/path", 6, 4, {"/a/ver", "y/long", "/path"}},
      {"not in /a/very/long/path", 10, 4, {"not in", "/a/very/lo", "ng/path"}},
      {"one two three four", 5, 2, {"one", "tw..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(platform::WrapReportRows(c.line, c.width, c.max_rows), c.rows);
  }
}

}  // namespace
