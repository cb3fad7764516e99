#pragma once
// The toolkit's mouse calls, over the mouse-driver service of the platform.
#include "platform/registers.h"

using platform::Registers;

// Raw driver call (interrupt 33h). Without a driver the registers are left as they are.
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
void PollMouse(int& row, int& col, bool& left, bool& right);
// The left button as the last PollMouse saw it, so that a press is told from a button still
// held since an earlier click, whoever polled in between.
bool LeftButtonLastSeenDown();
