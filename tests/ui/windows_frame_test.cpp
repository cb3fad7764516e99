// Frames of windows as the dialogs use them: style 4 without a shadow, the close box of
// closable windows, and what closing puts back.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/screen.h"
#include "tests/support/toolkit_fixture.h"
#include "ui/menu.h"
#include "ui/windows.h"

namespace {

using test_support::ScreenText;
using WindowFrameTest = test_support::ToolkitTest;

TEST_F(WindowFrameTest, SingleFrameWithoutShadowTouchesOnlyItsFrameAndInterior) {
  test_support::PaintPattern();
  // The frame takes rows 3 to 20 and columns 2 to 15, so a shadow would fall on column 16 and row
  // 21. One cell of each is kept from before the window opens.
  const platform::Cell right_of = platform::GetCell(5, 16);
  const platform::Cell below = platform::GetCell(21, 5);
  OpenWindow(1, 4, 3, 19, 14, 0, 7, 0, 7, 15, false, false, false, false, kBorderSingle, "ANS");
  EXPECT_EQ(ScreenText(3, 2, 15), "\xDA\xC4\xC4\xC4\xC4 ANS \xC4\xC4\xC4\xBF");
  EXPECT_EQ(ScreenText(20, 2, 15), "\xC0" + std::string(12, '\xC4') + "\xD9");
  EXPECT_EQ(ScreenText(10, 2, 15), "\xB3" + std::string(12, ' ') + "\xB3");
  EXPECT_EQ(platform::GetCell(10, 8).attr, 0x70);
  EXPECT_EQ(platform::GetCell(5, 16), right_of) << "no shadow on the right";
  EXPECT_EQ(platform::GetCell(21, 5), below) << "no shadow below";
  CloseWindow(1);
  EXPECT_TRUE(test_support::PatternIntact());
}

TEST_F(WindowFrameTest, CloseBoxOnlyOnClosableWindowsAndClearOfALongTitle) {
  OpenWindow(1, 3, 11, 5, 30, 0, 7, 0, 7, 15, true, true, false, true, kBorderSingleShadow,
             "Un titre bien trop long pour le cadre");
  // The title is longer than the 20 interior columns, yet the close box keeps columns 11 to 13 and
  // a piece of frame line follows it at 14.
  EXPECT_EQ(ScreenText(2, 11, 13), "[\xFE]");
  EXPECT_EQ(ScreenText(2, 14, 14), "\xC4");
  EXPECT_TRUE(IsOnCloseBox(1, 2, 11));
  EXPECT_TRUE(IsOnCloseBox(1, 2, 13));
  EXPECT_FALSE(IsOnCloseBox(1, 2, 14));
  // Row 3 is already the interior; the box lies on the frame line, row 2.
  EXPECT_FALSE(IsOnCloseBox(1, 3, 12));

  OpenWindow(2, 10, 11, 12, 30, 0, 7, 0, 7, 15, false, false, false, false, kBorderSingle, "");
  EXPECT_EQ(ScreenText(9, 11, 13), "\xC4\xC4\xC4");
  // The same place on a window that is not closable is plain frame and does not count as a close
  // box.
  EXPECT_FALSE(IsOnCloseBox(2, 9, 11));
}

TEST_F(WindowFrameTest, DisableMenuTurnsTheMenuBarOffUntilTheToolkitStartsAgain) {
  EXPECT_TRUE(MenuEnabled());
  DisableMenu();
  EXPECT_FALSE(MenuEnabled());
  // Starting the toolkit is what brings the menu bar back.
  InitWindows(10, 10, 20, 50, 20);
  EXPECT_TRUE(MenuEnabled());
}

}  // namespace
