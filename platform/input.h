#pragma once
// Keyboard and mouse input in the PC model.
#include <cstdint>
#include <string>
#include <string_view>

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

// State of the emulated mouse, read by the renderer and by tests; the driver calls of
// mouse_driver.h work on it.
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
