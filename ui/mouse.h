#pragma once
// The toolkit's mouse calls, over the platform's mouse driver (platform/terminal/mouse_driver.h).
#include "platform/terminal/registers.h"

using platform::Registers;

// The raw driver call (interrupt 33h), for the routines described in its terms, with 8 x 8
// pixels per text cell:
//   AX = 0  reset: AX = FFFFh and BX = button count when a driver is present; pointer hidden
//   AX = 1  show pointer (the hide count goes up, never above 0; visible at 0)
//   AX = 2  hide pointer (the hide count goes down)
//   AX = 3  BX = buttons (bit 0 left, bit 1 right), CX = x, DX = y
//   AX = 4  set pointer position to CX, DX (signed)
// Without a driver the registers are left as they are.
void CallMouseDriver(Registers& regs);
// Resets the driver and shows the pointer. True when a driver answered.
bool InitMouse();
// What the last InitMouse found: true when a mouse driver answered the reset.
bool MouseDriverPresent();
// The driver keeps a hide count: every hide needs a show before the pointer is visible again,
// so a pointer hidden once more than shown stays hidden through later hide/show pairs.
void ShowMousePointer();
void HideMousePointer();
// The pointer's text cell (1-based) and the buttons. Without a driver: row 1, column 1, up.
// Waiting loops take their input from platform::NextInput (platform/terminal/input_source.h), which
// counts this read too: a button found held here is no press for the loop that follows.
void PollMouse(int& row, int& col, bool& left, bool& right);
