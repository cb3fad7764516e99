// The fatal path: the plain report at the bottom (the cleanups, standard error with the controls
// escaped, exit status 1, a failure while reporting a failure), and the band that the terminal's
// screen report draws on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/host/cleanup.h"
#include "platform/host/fatal.h"
#include "platform/terminal/fatal_screen.h"
#include "platform/terminal/screen.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/process_state.h"

namespace {

void Say(const char* text) {
  const ssize_t ignored = ::write(2, text, std::char_traits<char>::length(text));
  (void)ignored;
}

void SayCleanup(void*) {
  Say("cleanup ran\n");
}

TEST(FatalPathDeathTest, WithoutAScreenTheCleanupsRunAndStandardErrorGetsTheEscapedReport) {
  EXPECT_EXIT(
      {
        platform::SetFatalScreenReport({});
        platform::AddCleanup(SayCleanup, nullptr);
        platform::Fatal("Path/File access error", "GEDCOM\x1b[2J.txt is not a regular file");
      },
      ::testing::ExitedWithCode(1),
      "^cleanup ran\nPath/File access error: GEDCOM\\\\x1b\\[2J\\.txt is not a regular file\n$");
}

// A failure inside the screen report (the terminal gone while the band is shown, say) must not
// report again on the screen: the terminal is given back and only the second report is written.
TEST(FatalPathDeathTest, AFailureWhileReportingGivesTheTerminalBackAndLeaves) {
  EXPECT_EXIT(
      {
        platform::FatalScreenReport report;
        report.show = [](const std::string&) { platform::Fatal("Device I/O error", "inner"); };
        report.answer = [] {
          Say("answered\n");
          return true;
        };
        report.give_back = [] { Say("terminal given back\n"); };
        platform::SetFatalScreenReport(report);
        platform::AddCleanup(SayCleanup, nullptr);
        platform::Fatal("Disk full", "outer");
      },
      ::testing::ExitedWithCode(1),
      "^cleanup ran\nterminal given back\nDevice I/O error: inner\n$");
}

class FatalScreenTest : public test_support::ProcessStateTest {
 protected:
  void SetUp() override {
    ProcessStateTest::SetUp();
    platform::InstallFatalScreenReport();
  }
  void TearDown() override {
    platform::SetFatalScreenReport({});
    ProcessStateTest::TearDown();
  }
};

std::string Row(int row) {
  char buffer[platform::kCols + 1];
  return std::string(platform::RowText(row, buffer));
}

// Headless too the band is drawn on the screen in memory, before a test's handler takes over:
// bright white on red over the bottom rows, the report in code page 437 with its controls
// written out, the prompt on the last row; the rows above stay as they were.
TEST_F(FatalScreenTest, TheBandCoversTheBottomRowsBeforeTheHandlerRuns) {
  for (int row = 1; row <= platform::kRows; ++row)
    platform::WriteAt(row, 1, std::string(platform::kCols, '#'), platform::kYellow, platform::kBlue,
                      false);
  const std::string message = testdb::FatalMessageOf(
      [] { platform::Fatal("File not found", "caf\xc3\xa9\x1b.ged is not in /tmp"); });
  EXPECT_EQ(message, "File not found");

  const auto padded = [](const std::string& text) {
    return text + std::string(platform::kCols - text.size(), ' ');
  };
  EXPECT_EQ(Row(22), std::string(platform::kCols, '#'));
  EXPECT_EQ(Row(23), padded(""));
  EXPECT_EQ(Row(24), padded(" File not found: caf\x82\\x1b.ged is not in /tmp"));
  EXPECT_EQ(Row(25), padded(" Hit any key to return to system"));
  const uint8_t band = platform::AttributeOf(platform::kBrightWhite, platform::kRed);
  for (int row = 23; row <= platform::kRows; ++row)
    for (int col = 1; col <= platform::kCols; ++col)
      ASSERT_EQ(platform::GetCell(row, col).attr, band) << row << "," << col;
  EXPECT_EQ(platform::GetCell(22, 1).attr,
            platform::AttributeOf(platform::kYellow, platform::kBlue));
}

}  // namespace
