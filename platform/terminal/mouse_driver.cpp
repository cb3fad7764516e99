/*
 * Keeps the pointer in one shared MouseState, in pixels at 8 per text cell, and does nothing to it
 * while no driver is present.
 */
#include "platform/terminal/mouse_driver.h"

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"

namespace platform {
namespace {

int ClampInt(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

bool ResetMouse() {
  MouseState& mouse = DriverMouseState();
  if (!mouse.present) return false;
  mouse.hide_count = -1;
  mouse.x = (kCols / 2) * 8;
  mouse.y = (kRows / 2) * 8;
  // The last reading is set too, so the next comparison starts from pixel (320, 96) with both
  // buttons up.
  SetLastMouseReading(MouseReading{mouse.x, mouse.y, false, false});
  return true;
}

void ShowPointer() {
  MouseState& mouse = DriverMouseState();
  if (mouse.present && mouse.hide_count < 0) ++mouse.hide_count;
}

void HidePointer() {
  MouseState& mouse = DriverMouseState();
  if (mouse.present) --mouse.hide_count;
}

MouseReading ReadMouse() {
  PollTerminal();
  if (!TheMouse().present) {
    SetLastMouseReading(MouseReading{});
    return MouseReading{};
  }
  return TakeMouseReading();
}

void MovePointer(int x, int y) {
  MouseState& mouse = DriverMouseState();
  if (!mouse.present) return;
  // Clearing the low three bits snaps to a cell: x = 13 gives 8, and x = 700 is first clamped to
  // 632.
  mouse.x = ClampInt(x, 0, (kCols - 1) * 8) & ~7;
  mouse.y = ClampInt(y, 0, (kRows - 1) * 8) & ~7;
}

}  // namespace platform
