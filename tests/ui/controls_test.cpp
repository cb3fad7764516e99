// Buttons, check boxes, scroll bars, boxes and blanking as they look in a window, and how their
// numbers belong to the window they were opened in.
#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/screen.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/toolkit_fixture.h"
#include "ui/boxes.h"
#include "ui/buttons.h"
#include "ui/buttons_internal.h"
#include "ui/windows.h"

namespace {

using test_support::AttrAt;
using test_support::ScreenText;

// An attribute byte holds the background in its high four bits and the text colour in the low
// four, so 0x70 is 0 on 7 and kReversed swaps the two.
constexpr uint8_t kText = 0x70;      // black on light grey
constexpr uint8_t kMarked = 0x7F;    // bright white on light grey
constexpr uint8_t kReversed = 0x07;  // light grey on black

// A window whose interior starts on screen row 5, column 11: window (r, c) is screen
// (r + 4, c + 10).
class ControlsTest : public test_support::ToolkitTest {
 protected:
  void SetUp() override {
    // Interior rows 5 to 21 and columns 11 to 70, opened after the base set-up so that the
    // controls have a window to belong to.
    ToolkitTest::SetUp();
    OpenWindow(1, 5, 11, 21, 70, 0, 7, 0, 7, 15, true, true, false, true, kBorderSingleShadow, "W");
  }
};

TEST_F(ControlsTest, PushButtonStatesNormalDefaultPressed) {
  // Window (5, 48) is screen (9, 58), and the label gains two characters at either end: 7 + 4 = 11
  // cells, columns 58 to 68.
  OpenButton(3, 1, "Valider", 5, 48, 0, 0, kButtonPush);
  EXPECT_EQ(ScreenText(9, 58, 68), "< Valider >");
  EXPECT_EQ(AttrAt(9, 58), kText);
  // State 2 marks the brackets and leaves the label, from column 60, as it was; state 3 below
  // reverses the label too.
  SetButtonState(3, 2);
  EXPECT_EQ(ButtonState(3), 2);
  EXPECT_EQ(AttrAt(9, 58), kMarked);
  EXPECT_EQ(AttrAt(9, 68), kMarked);
  EXPECT_EQ(AttrAt(9, 60), kText);
  SetButtonState(3, 3);
  EXPECT_EQ(AttrAt(9, 58), kReversed);
  EXPECT_EQ(AttrAt(9, 62), kReversed);
}

// State 1 is unchecked and 2 is checked, so the second argument of OpenButton also decides how the
// box starts: button 7 opens with its X.
TEST_F(ControlsTest, CheckBoxShowsItsStateAndToggles) {
  OpenButton(6, 1, "Tri\x82", 14, 49, 0, 0, kButtonCheckBox);
  EXPECT_EQ(ScreenText(18, 59, 66), "[ ] Tri\x82");
  ToggleButton(6);
  EXPECT_EQ(ButtonState(6), 2);
  EXPECT_EQ(ScreenText(18, 59, 66), "[X] Tri\x82");
  ToggleButton(6);
  EXPECT_EQ(ScreenText(18, 59, 66), "[ ] Tri\x82");
  OpenButton(7, 2, "Long", 15, 49, 0, 0, kButtonCheckBox);
  EXPECT_EQ(ScreenText(19, 59, 66), "[X] Long");
}

TEST_F(ControlsTest, ScrollBarHasArrowsAndATrackOfTenWithTheThumb) {
  // Rows 5 to 16 are 12 cells; the arrows take one each and leave a track of 10. The opening state
  // 0 is raised to 1, just as 99 is lowered to 10 further down.
  OpenButton(2, 0, "", 5, 45, 16, 45, kButtonScrollBar);
  EXPECT_EQ(GetScrollBarLength(2), 10);
  EXPECT_EQ(ButtonState(2), 1) << "the thumb is kept on the track";
  std::string column;
  for (int r = 9; r <= 20; ++r) column.push_back(static_cast<char>(platform::GetCell(r, 55).ch));
  EXPECT_EQ(column, "\x18\xDB\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\x19");
  // Position n lies on screen row 9 + n: 10 puts the thumb on row 19 and gives row 10 its track
  // character back.
  SetButtonState(2, 10);
  EXPECT_EQ(platform::GetCell(10, 55).ch, 0xB0);
  EXPECT_EQ(platform::GetCell(19, 55).ch, 0xDB);
  SetButtonState(2, 99);
  EXPECT_EQ(ButtonState(2), 10);
  EXPECT_EQ(GetScrollBarLength(3), 0) << "not a scroll bar";
}

TEST_F(ControlsTest, CloseButtonBlanksItAndFreesTheNumber) {
  OpenButton(5, 2, " Infos\xFF", 11, 48, 0, 0, kButtonPush);
  EXPECT_EQ(ScreenText(15, 58, 68), "<  Infos\xFF >");
  CloseButton(5);
  EXPECT_EQ(ScreenText(15, 58, 68), std::string(11, ' '));
  EXPECT_EQ(ButtonState(5), 0);
  EXPECT_EQ(FindButton(5), nullptr);
  SetButtonState(5, 2);  // a closed button: nothing drawn
  EXPECT_EQ(ScreenText(15, 58, 68), std::string(11, ' '));
}

TEST_F(ControlsTest, ButtonsGoWithTheirWindow) {
  // The area covers screen (8, 13) to (21, 54), corners included, so row 22 is the first one below
  // it.
  OpenButton(1, 0, "", 4, 3, 17, 44, kButtonArea);
  EXPECT_EQ(ButtonAt(1, 8, 13), 1);
  EXPECT_EQ(ButtonAt(1, 21, 54), 1);
  EXPECT_EQ(ButtonAt(1, 22, 54), 0);
  CloseWindow(1);
  EXPECT_EQ(FindButton(1), nullptr);
  OpenWindow(1, 2, 2, 4, 30, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingle, "");
  EXPECT_EQ(ButtonAt(1, 8, 13), 0);
}

TEST_F(ControlsTest, BadButtonNumbersAreFatal) {
  testdb::FatalCapture capture;
  for (int number : {0, 51}) {
    try {
      OpenButton(number, 1, "X", 1, 1, 0, 0, kButtonPush);
      // Getting here means the bad number was accepted: a fatal error leaves the try block before
      // this line.
      ADD_FAILURE() << "button " << number << " opened";
    } catch (const testdb::FatalExit& e) {
      EXPECT_EQ(e.message, "Illegal function call");
      EXPECT_NE(e.detail.find("button " + std::to_string(number)), std::string::npos) << e.detail;
    }
  }
}

TEST_F(ControlsTest, WindowBoxSingleAndDouble) {
  DrawWindowBox(1, 2, 3, 59, kBoxSingle);
  EXPECT_EQ(ScreenText(5, 12, 14), "\xDA\xC4\xC4");
  EXPECT_EQ(platform::GetCell(5, 69).ch, 0xBF);
  EXPECT_EQ(platform::GetCell(6, 12).ch, 0xB3);
  EXPECT_EQ(platform::GetCell(6, 13).ch, ' ') << "the inside stays as it was";
  EXPECT_EQ(platform::GetCell(7, 12).ch, 0xC0);
  EXPECT_EQ(platform::GetCell(7, 69).ch, 0xD9);
  DrawWindowBox(10, 47, 12, 59, kBoxDouble);
  EXPECT_EQ(platform::GetCell(14, 57).ch, 0xC9);
  EXPECT_EQ(platform::GetCell(16, 69).ch, 0xBC);
  // A box reaching past the interior is cut at its edge.
  DrawWindowBox(15, 50, 19, 70, kBoxSingle);
  // The box asks for screen rows 19 to 23 and columns 60 to 80, but the interior ends at row 21,
  // column 70. At (22, 60) its left side would have put a vertical bar into the frame.
  EXPECT_EQ(platform::GetCell(19, 70).ch, 0xC4);
  EXPECT_EQ(platform::GetCell(19, 71).ch, 0xB3) << "the window frame is left alone";
  EXPECT_EQ(platform::GetCell(22, 60).ch, 0xC4) << "the bottom frame line, not the box's";
}

TEST_F(ControlsTest, ScrollAreaBlanksOrScrollsARectangle) {
  // Row r gets one letter, 'b' for row 1 to 'e' for row 4, so that a shifted row can be told from
  // its neighbours.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 5; ++c)
      platform::PutCell(r + 4, c + 10, {static_cast<uint8_t>('a' + r), 0x1E});
  // A count of 1 moves columns 2 to 4 up a row and blanks the row set free, while columns 1 and 5
  // keep their letters. -1 moves the cells down, and 0 blanks the whole rectangle.
  ScrollArea(1, 2, 3, 4, 1, 7);
  EXPECT_EQ(ScreenText(5, 11, 15), "bcccb");
  EXPECT_EQ(ScreenText(6, 11, 15), "cdddc");
  EXPECT_EQ(ScreenText(7, 11, 15), "d   d");
  EXPECT_EQ(ScreenText(8, 11, 15), "eeeee") << "row 4 is outside the rectangle";
  EXPECT_EQ(AttrAt(7, 12), kText);
  ScrollArea(1, 2, 3, 4, -1, 7);
  EXPECT_EQ(ScreenText(5, 11, 15), "b   b");
  EXPECT_EQ(ScreenText(6, 11, 15), "ccccc");
  EXPECT_EQ(ScreenText(7, 11, 15), "ddddd");
  ScrollArea(1, 1, 4, 5, 0, 1);
  EXPECT_EQ(ScreenText(8, 11, 15), "     ");
  EXPECT_EQ(AttrAt(8, 11), 0x10) << "black on the colour given";
}

}  // namespace
