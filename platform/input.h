#pragma once
// Keyboard and mouse input in the PC model.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registers.h"

namespace platform {

// Non-blocking key read: "" when no key waits, one character for an ordinary key, or a zero
// byte followed by the scan code for an extended key (arrows, Home, End, Page Up/Down, Insert,
// Delete, F1-F10, Shift+Tab).
std::string ReadKey();

// Scan codes of the extended keys.
namespace scan {
constexpr uint8_t kShiftTab = 15, kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPageUp = 73,
                  kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82,
                  kDelete = 83;
}

// The mouse driver service (interrupt 33h), with 8 x 8 pixels per text cell:
//   AX = 0  reset: AX = FFFFh and BX = button count when a driver is present; pointer hidden
//   AX = 1  show pointer (the hide count goes up, never above 0; visible at 0)
//   AX = 2  hide pointer (the hide count goes down)
//   AX = 3  BX = buttons (bit 0 left, bit 1 right), CX = x, DX = y
//   AX = 4  set pointer position to CX, DX
// Without a driver every call leaves the registers as they are.
void MouseInterrupt(Registers& regs);

// State of the emulated mouse, read by the renderer and by tests.
struct MouseState {
  bool present = false;  // a driver is installed (a terminal with mouse reporting)
  int hide_count = -1;   // visible when 0
  int x = 0, y = 0;      // pixels
  bool left = false, right = false;
};
const MouseState& TheMouse();

// ---- Test and tooling seams ----

// Feeds raw terminal bytes to the decoder, as if the terminal had sent them.
void InjectTerminalBytes(std::string_view bytes);
// Queues a key in the PC model directly ("" is ignored).
void InjectKey(std::string_view key);
// Installs or removes the mouse driver (a terminal installs it at start).
void SetMouseDriverPresent(bool present);
// Moves the emulated mouse and its buttons, as a terminal report would.
void InjectMouse(int row, int col, bool left, bool right);
// Forgets all queued input and resets the mouse state.
void ResetInput();

}  // namespace platform
