#pragma once
// Between the terminal session (console.cpp) and the PC-model input queue (input.cpp).
#include <string>

#include "platform/input.h"
#include "platform/mouse_driver.h"

namespace platform {

// Appends a key in the PC model ("x", or "\0" + scan code) to the keyboard queue.
void QueueKey(const std::string& key);
// A mouse report from the terminal, already in screen cells (1-based; may lie outside
// 1..25 x 1..80 when the terminal is larger than the screen; it is clamped to the screen).
void UpdateMouseFromTerminal(int row, int col, bool left, bool right);
// Reads whatever the terminal has sent, without waiting, decodes it into QueueKey /
// UpdateMouseFromTerminal calls, and resolves a lone Escape once it has stood alone long enough.
// Headless, only bytes given to InjectTerminalBytes are decoded.
void PumpTerminalInput();

// For the driver calls (mouse_driver.cpp): the mouse state they change, and one position read
// (the buttons as reported, a held button change first).
MouseState& DriverMouseState();
MouseReading TakeMouseReading();

}  // namespace platform
