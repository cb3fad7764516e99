/*
 * Hands pointer, border and input requests to the mouse driver, the video BIOS and the platform's
 * input calls, keeping no state between calls.
 */
#include "tools/screen_mouse_keyboard.h"

#include "platform/terminal/bios.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "ui/mouse.h"

void PlaceMousePointer(int16_t row, int16_t column) {
  Registers regs;
  regs.ax = 4;
  regs.bx = 0;
  // Cells count from 1: column 80 gives 632, and column 0 wraps to 65528.
  regs.cx = static_cast<uint16_t>((column - 1) * 8);
  regs.dx = static_cast<uint16_t>((row - 1) * 8);
  CallMouseDriver(regs);
}

void SetBorderColour(int16_t colour) {
  Registers regs;
  regs.ax = 0x1001;
  // Only BH carries the colour: 49 becomes 3100h.
  regs.bx = static_cast<uint16_t>(static_cast<uint16_t>(colour) << 8);
  platform::VideoInterrupt(regs);
}

void FlushKeyboard() {
  while (!platform::ReadKey().empty()) {
  }
}

void WaitMouseRelease() {
  int row = 0, col = 0;
  bool left = false, right = false;
  PollMouse(row, col, left, right);
  while (left) left = platform::NextInput(platform::InputWanted::kMouse).left;
}
