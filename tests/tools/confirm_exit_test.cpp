// ConfirmExit: the question, and the screen reset that only "Non" brings.
#include "tools/confirm_exit.h"

#include <gtest/gtest.h>

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
#include "tools/screen_mouse_keyboard.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

using test_support::Check;
using test_support::Click;
using test_support::Key;
using test_support::ScreenText;

// Starts from a border and colours unlike those of the reset (border 0, colours 7 on 0), with a
// pattern on the cells, so that both a reset and its absence show.
class ConfirmExitTest : public test_support::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    SetBorderColour(49);
    platform::SetTextColour(9, 7);
    test_support::PaintPattern();
  }
};

TEST_F(ConfirmExitTest, EnterConfirmsAndResetsTheScreen) {
  // The check runs while the question is on screen, before Enter is given; once ConfirmExit
  // returns there is no window left to read.
  test_support::StartScript({Check([] {
                               EXPECT_EQ(ScreenText(10, 32, 49), " Fin de programme ");
                               EXPECT_EQ(ScreenText(12, 33, 48), "Pas de regrets ?");
                               EXPECT_EQ(ScreenText(15, 32, 38), "< Non >");
                               EXPECT_EQ(ScreenText(15, 45, 50), "< Si >");
                             }),
                             Key("\r")});
  EXPECT_EQ(ConfirmExit(), -1);
  EXPECT_FALSE(MenuEnabled());
  EXPECT_LT(platform::TheMouse().hide_count, 0) << "pointer hidden";
  EXPECT_EQ(platform::TheScreen().border, 0);
  EXPECT_EQ(platform::TheScreen().fg, 7);
  EXPECT_EQ(platform::TheScreen().bg, 0);
  // The reset covers the whole screen, not just the area of the window.
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kCols; ++c)
      ASSERT_EQ(platform::GetCell(r, c), (platform::Cell{' ', 0x07})) << r << "," << c;
}

TEST_F(ConfirmExitTest, ClickOnNonConfirms) {
  // Column 34 lies within "< Non >", columns 32 to 38 of row 15.
  test_support::StartScript(Click(15, 34));
  EXPECT_EQ(ConfirmExit(), -1);
  EXPECT_EQ(platform::TheScreen().border, 0);
}

struct StayCase {
  // Ends up in the test's name, where GoogleTest accepts letters, digits and underscores and wants
  // no duplicates.
  const char* name;
  std::vector<test_support::InputStep> steps;
};

void PrintTo(const StayCase& c, std::ostream* os) {
  *os << c.name;
}

// Inherits SetUp, so the border 49 and colours 9 on 7 expected below are the ones set there.
class ConfirmExitStays : public ConfirmExitTest, public ::testing::WithParamInterface<StayCase> {};

TEST_P(ConfirmExitStays, ChangesNothing) {
  test_support::StartScript(GetParam().steps);
  EXPECT_EQ(ConfirmExit(), 0);
  EXPECT_TRUE(test_support::PatternIntact());
  EXPECT_TRUE(MenuEnabled());
  EXPECT_EQ(platform::TheMouse().hide_count, 0) << "pointer still shown";
  EXPECT_EQ(platform::TheScreen().border, 49);
  EXPECT_EQ(platform::TheScreen().fg, 9);
  EXPECT_EQ(platform::TheScreen().bg, 7);
}

// Tab moves from the default "< Non >" to "< Si >" before Enter; column 47 is inside "< Si >" (45
// to 50); the last click is on the title row, left of the title.
INSTANTIATE_TEST_SUITE_P(Answers, ConfirmExitStays,
                         ::testing::Values(StayCase{"tab_then_enter", {Key("\t"), Key("\r")}},
                                           StayCase{"click_si", Click(15, 47)},
                                           StayCase{"escape", {Key("\x1b")}},
                                           StayCase{"close_box", Click(10, 26)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConfirmExitTest, StaysWhenNoWindowIsFree) {
  // Takes windows 1 to 10, which leaves ConfirmExit none to ask in.
  for (int w = 1; w <= 10; ++w) OpenWindow(w, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 0, 4, "");
  test_support::PaintPattern();
  // No input is scripted: ConfirmExit must give 0 without an answer.
  test_support::StartScript({});
  EXPECT_EQ(ConfirmExit(), 0);
  EXPECT_TRUE(test_support::PatternIntact());
  EXPECT_EQ(platform::TheScreen().border, 49);
}

}  // namespace
