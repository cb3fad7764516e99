/*
 * Connects the toolkit to the platform's mouse, both through a register-style driver call and
 * through direct helpers. CallMouseDriver selects the function by ax and passes results back in
 * the same registers.
 */
#include "ui/mouse.h"

#include <cstdint>

#include "platform/terminal/input.h"
#include "platform/terminal/mouse_driver.h"
#include "ui/toolkit_state.h"

void CallMouseDriver(Registers& regs) {
  // Without a mouse the registers stay untouched, so a reset call leaves ax at 0 instead of
  // 0xFFFF.
  if (!platform::TheMouse().present) return;
  switch (regs.ax) {
    case 0:
      platform::ResetMouse();
      regs.ax = 0xFFFF;
      regs.bx = platform::kMouseButtons;
      break;
    case 1:
      platform::ShowPointer();
      break;
    case 2:
      platform::HidePointer();
      break;
    case 3: {
      const platform::MouseReading m = platform::ReadMouse();
      // Bit 0 is the left button and bit 1 the right, so both held give 3.
      regs.bx = (m.left ? 1 : 0) | (m.right ? 2 : 0);
      regs.cx = static_cast<uint16_t>(m.x);
      regs.dx = static_cast<uint16_t>(m.y);
      break;
    }
    case 4:
      platform::MovePointer(static_cast<int16_t>(regs.cx), static_cast<int16_t>(regs.dx));
      break;
    default:
      break;
  }
}

bool InitMouse() {
  Toolkit& kit = TheToolkit();
  kit.mouse_driver_present = platform::ResetMouse();
  ShowMousePointer();
  return kit.mouse_driver_present;
}

bool MouseDriverPresent() {
  return TheToolkit().mouse_driver_present;
}

void ShowMousePointer() {
  platform::ShowPointer();
}

void HideMousePointer() {
  platform::HidePointer();
}

void PollMouse(int& row, int& col, bool& left, bool& right) {
  const platform::MouseReading m = platform::ReadMouse();
  // A text cell is 8 mouse units wide and high: x from 0 to 7 is column 1, and 632 is column 80.
  row = m.y / 8 + 1;
  col = m.x / 8 + 1;
  left = m.left;
  right = m.right;
}
