/*
 * Checks the mouse, border and keyboard helpers against the simulated terminal's state. Input is
 * injected, a helper is called, and the result is read back from the platform's mouse, screen or
 * key buffer. The tests reset the program state before they start, as that state is shared by the
 * whole process.
 */
#include "tools/screen_mouse_keyboard.h"

#include <gtest/gtest.h>

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"
#include "tests/support/process_state.h"
#include "ui/mouse.h"

namespace {

// Puts a mouse driver in place before InitMouse runs.
struct DriverTest : test_support::ProcessStateTest {
  void SetUp() override {
    ProcessStateTest::SetUp();
    platform::SetMouseDriverPresent(true);
    InitMouse();
  }
};

// Cells count from 1 and pixels from 0, eight to a cell: column 80 is (80 - 1) * 8 = 632 and row
// 25 is 192.
TEST_F(DriverTest, PlaceMousePointerSendsPixels) {
  PlaceMousePointer(1, 1);
  EXPECT_EQ(platform::TheMouse().x, 0);
  EXPECT_EQ(platform::TheMouse().y, 0);
  PlaceMousePointer(25, 80);
  EXPECT_EQ(platform::TheMouse().x, 632);
  EXPECT_EQ(platform::TheMouse().y, 192);
  int row, col;
  bool left, right;
  PollMouse(row, col, left, right);
  EXPECT_EQ(row, 25);
  EXPECT_EQ(col, 80);
}

TEST(PlaceMousePointer, WithoutADriverNothingHappens) {
  test_support::ResetProgramState();
  platform::SetMouseDriverPresent(false);
  PlaceMousePointer(10, 10);
  // Set to the opposite of what is expected, so the poll has to write all four.
  int row = 0, col = 0;
  bool left = true, right = true;
  PollMouse(row, col, left, right);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
}

TEST(SetBorderColour, TakesTheLowByte) {
  test_support::ResetProgramState();
  SetBorderColour(49);
  EXPECT_EQ(platform::TheScreen().border, 49);
  SetBorderColour(0);
  EXPECT_EQ(platform::TheScreen().border, 0);
  // 263 keeps its low byte, 7.
  SetBorderColour(256 + 7);
  EXPECT_EQ(platform::TheScreen().border, 7);
}

TEST(FlushKeyboard, TakesOrdinaryAndExtendedKeysWhole) {
  test_support::ResetProgramState();
  FlushKeyboard();  // empty: returns at once
  platform::InjectKey("a");
  // The length is given because the text starts with a zero byte.
  platform::InjectKey(std::string("\0H", 2));
  platform::InjectKey("\r");
  FlushKeyboard();
  EXPECT_EQ(platform::ReadKey(), "");
}

int g_polls = 0;
// Idle hook that lets go of the left button on its third call and leaves the right one down.
void ReleaseAfterThreePolls() {
  if (++g_polls == 3) platform::InjectMouse(5, 5, false, true);
}

TEST_F(DriverTest, WaitMouseReleaseWaitsForTheLeftButtonOnly) {
  platform::InjectMouse(5, 5, false, true);  // right held, left up
  WaitMouseRelease();                        // returns at once
  platform::InjectMouse(5, 5, true, false);
  g_polls = 0;
  platform::SetHeadlessIdleHook(ReleaseAfterThreePolls);
  WaitMouseRelease();
  EXPECT_EQ(g_polls, 3);
}

}  // namespace
