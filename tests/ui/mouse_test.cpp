// CallMouseDriver: the register form of the driver calls, for the routines described in its
// terms, over the platform's typed calls.
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "platform/terminal/input.h"
#include "tests/support/toolkit_fixture.h"

namespace {

using MouseDriverCall = test_support::ToolkitTest;

// ax selects the function: 0 resets, 1 shows the pointer, 2 hides it, 3 reads and 4 moves. The
// registers come back as the call left them.
Registers Call(uint16_t ax, uint16_t cx = 0, uint16_t dx = 0) {
  Registers regs;
  regs.ax = ax;
  regs.cx = cx;
  regs.dx = dx;
  CallMouseDriver(regs);
  return regs;
}

TEST_F(MouseDriverCall, ResetAnswersWithTheButtonCountAndHidesThePointer) {
  const Registers regs = Call(0);
  EXPECT_EQ(regs.ax, 0xFFFF);
  EXPECT_EQ(regs.bx, 2);
  // The pointer is visible at 0 and hidden below it. Hides add up, so two of them need two shows.
  EXPECT_EQ(platform::TheMouse().hide_count, -1);
  Call(1);
  EXPECT_EQ(platform::TheMouse().hide_count, 0);
  Call(1);
  EXPECT_EQ(platform::TheMouse().hide_count, 0) << "never above 0";
  Call(2);
  Call(2);
  EXPECT_EQ(platform::TheMouse().hide_count, -2);
}

TEST_F(MouseDriverCall, ReadGivesButtonsAndPixelsAndMoveKeepsThePointerOnTheScreen) {
  platform::InjectMouse(5, 10, true, true);
  // A cell is 8 pixels each way, counted from 0: column 10 gives (10 - 1) * 8 = 72 and row 5 gives
  // 32. Both buttons down are 1 + 2 = 3.
  Registers regs = Call(3);
  EXPECT_EQ(regs.bx, 3);
  EXPECT_EQ(regs.cx, 72);
  EXPECT_EQ(regs.dx, 32);
  Call(4, static_cast<uint16_t>(-8), 5000);  // signed: left of the screen, far below it
  regs = Call(3);
  EXPECT_EQ(regs.cx, 0);
  // Row 25 is the last one: (25 - 1) * 8 = 192.
  EXPECT_EQ(regs.dx, 192);
  Call(4, 100, 21);
  regs = Call(3);
  EXPECT_EQ(regs.cx, 96) << "a cell's top-left pixel";
  EXPECT_EQ(regs.dx, 16);
}

TEST_F(MouseDriverCall, WithoutADriverTheRegistersStayAsTheyAre) {
  WithoutMouseDriver();
  for (uint16_t ax = 0; ax <= 4; ++ax) {
    Registers regs;
    regs.ax = ax;
    // Distinct values, so that a write to any of these registers would show.
    regs.bx = 0x1234;
    regs.cx = 0x5678;
    regs.dx = 0x9ABC;
    CallMouseDriver(regs);
    EXPECT_EQ(regs.ax, ax);
    EXPECT_EQ(regs.bx, 0x1234);
    EXPECT_EQ(regs.cx, 0x5678);
    EXPECT_EQ(regs.dx, 0x9ABC);
  }
}

}  // namespace
