#pragma once
// The mouse driver as typed calls: reset, show, hide, read and move, with 8 x 8 pixels per text
// cell (the pointer's top-left pixel runs from (0, 0) to (632, 192)). A terminal with mouse
// reporting installs the driver at start (console.h); tests install or remove it
// (SetMouseDriverPresent). Without a driver every call does nothing and a read gives the pointer
// at (0, 0) with both buttons up.
#include "platform/terminal/input.h"

namespace platform {

constexpr int kMouseButtons = 2;

// Pointer hidden (hide count -1) in the middle of the screen. True when a driver answered.
bool ResetMouse();
// The hide count goes up (never above 0); the pointer shows while it is 0.
void ShowPointer();
// The hide count goes down: every hide needs a show before the pointer shows again.
void HidePointer();
// Position and buttons. A read is a poll point: what the terminal has sent is taken in first
// and the screen's changes are sent (PollTerminal). A quick tap (press and release sent
// together) is seen as the press by one read and as the release by the next.
MouseReading ReadMouse();
// Moves the pointer to pixel (x, y), kept inside the screen on a cell's top-left pixel.
void MovePointer(int x, int y);

}  // namespace platform
