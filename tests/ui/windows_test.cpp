/*
 * Checks the window layer against the character screen: how numbers are given out, how frames,
 * titles and lines are placed, and which calls are refused. The fixture starts the toolkit and
 * fills the screen with a pattern, and the tests then open, print into and close windows and read
 * the cells back. Printing goes to the current window, so the order in which windows are opened
 * matters.
 */
#include "ui/windows.h"

#include <gtest/gtest.h>

#include "platform/terminal/screen.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/process_state.h"

namespace {

using platform::GetCell;

std::string Text(int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(GetCell(row, c).ch));
  return s;
}

struct WindowsTest : test_support::ProcessStateTest {
  void SetUp() override {
    ProcessStateTest::SetUp();
    InitWindows(10, 10, 20, 50, 20);
    platform::SetTextColour(9, 7);
    // A filled background in 9 on 7, attribute 0x79, makes a stray or unrestored cell visible.
    for (int r = 1; r <= 25; ++r) platform::WriteAt(r, 1, std::string(80, '\xb1'), 9, 7, false);
  }
};

TEST_F(WindowsTest, CentringRule) {
  // Lines and titles start at left + width / 2 - n / 2.
  EXPECT_EQ(CentredColumn(5, 72, 18), 32);
  // Each half is rounded down by itself: 5 + 36 - 28 = 13. Halving the difference, (72 - 57) / 2 =
  // 7, would give 12.
  EXPECT_EQ(CentredColumn(5, 72, 57), 13);
  EXPECT_EQ(CentredColumn(5, 72, 21), 31);
  EXPECT_EQ(CentredColumn(25, 32, 16), 33);
  EXPECT_EQ(CentredColumn(41, 38, 31), 45);
}

TEST_F(WindowsTest, NumbersRunOutAfterTen) {
  for (int w = 1; w <= 10; ++w) {
    ASSERT_EQ(NextFreeWindow(), w);
    OpenWindow(w, 3, 3, 4, 10, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingle, "");
  }
  EXPECT_EQ(NextFreeWindow(), 0);
  CloseWindow(4);
  // The lowest free number is given again, and closing a window that is not the current one leaves
  // the current one as it is.
  EXPECT_EQ(NextFreeWindow(), 4);
  EXPECT_EQ(CurrentWindow(), 10);
}

TEST_F(WindowsTest, CloseRestoresWhatWasUnderFrameAndShadow) {
  const auto before = platform::TheScreen().cells;
  OpenWindow(1, 5, 5, 20, 76, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingleShadow,
             "OPERATIONS EN COURS");
  OpenWindow(2, 8, 10, 12, 30, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingle, "B");
  EXPECT_EQ(CurrentWindow(), 2);
  // Closed in the reverse order of opening, as window 2 lies over window 1 and what it covered
  // belongs to that window.
  CloseWindow(2);
  CloseWindow(1);
  EXPECT_EQ(platform::TheScreen().cells, before);
  EXPECT_EQ(CurrentWindow(), 0);
}

TEST_F(WindowsTest, SingleFrameWithoutShadow) {
  OpenWindow(1, 4, 3, 19, 14, 0, 7, 0, 7, 15, false, false, false, false, kBorderSingle, "ANS");
  EXPECT_EQ(Text(3, 2, 15), "\xda\xc4\xc4\xc4\xc4 ANS \xc4\xc4\xc4\xbf");
  EXPECT_EQ(Text(20, 2, 15), "\xc0" + std::string(12, '\xc4') + "\xd9");
  // Column 16 and row 21 lie just outside the frame and still have the attribute of the background
  // pattern.
  EXPECT_EQ(GetCell(4, 16).attr, 0x79);  // no shadow
  EXPECT_EQ(GetCell(21, 4).attr, 0x79);
  EXPECT_EQ(WindowWidth(1), 12);
}

TEST_F(WindowsTest, PrintInWindowCentresLinesAndScrollsPastTheLastRow) {
  OpenWindow(1, 10, 10, 12, 29, 0, 7, 0, 7, 15, false, false, false, false, kBorderSingle, "");
  // Three rows and 20 columns. "abc" starts at 10 + 10 - 1 = 19, behind nine blanks, and the empty
  // line still uses up a row.
  PrintInWindow(kPrintCentred, "abc");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintLeft, "left");
  EXPECT_EQ(Text(10, 10, 29), std::string(9, ' ') + "abc" + std::string(8, ' '));
  EXPECT_EQ(Text(11, 10, 29), std::string(20, ' '));
  EXPECT_EQ(Text(12, 10, 13), "left");
  // The fourth line finds the window full: the rows move up by one, "abc" is lost and the text
  // goes on the last row.
  PrintInWindow(kPrintCentred, "next");
  EXPECT_EQ(Text(10, 10, 29), std::string(20, ' '));
  EXPECT_EQ(Text(11, 10, 13), "left");
  EXPECT_EQ(Text(12, 18, 21), "next");
  // Text longer than the interior is cut, never drawn over the frame.
  PrintInWindow(kPrintCentred, std::string(30, 'z'));
  EXPECT_EQ(Text(12, 9, 30), "\xb3" + std::string(20, 'z') + "\xb3");
}

TEST_F(WindowsTest, MisuseIsAnIllegalFunctionCall) {
  auto expect_fatal = [](auto fn) {
    EXPECT_EQ(testdb::FatalMessageOf(fn), "Illegal function call");
  };
  expect_fatal([] { OpenWindow(11, 5, 5, 6, 6, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, ""); });
  // A top row of 1 leaves no screen row for the frame above the interior.
  expect_fatal([] { OpenWindow(1, 1, 5, 6, 6, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, ""); });
  expect_fatal([] { PrintInWindow(4, "x"); });
  // This call is valid; it opens window 1 so that the next one asks for a number already in use.
  OpenWindow(1, 5, 5, 6, 6, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "");
  expect_fatal([] { OpenWindow(1, 5, 5, 6, 6, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, ""); });
}

}  // namespace
