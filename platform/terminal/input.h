#pragma once
// Keyboard and mouse input in the PC model, as plain state: the queue of keys and the emulated
// mouse. The terminal session (console.h) fills them from what the terminal sends; the key read
// (input_source.h) and the mouse driver calls (mouse_driver.h) take from them. Nothing here
// reads the terminal or draws.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Scan codes of the extended keys.
namespace scan {
constexpr uint8_t kShiftTab = 15, kF1 = 59, kF10 = 68, kHome = 71, kUp = 72, kPageUp = 73,
                  kLeft = 75, kRight = 77, kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82,
                  kDelete = 83;
}

// ---- Keys ----

// Appends a key in the PC model: one character, or a zero byte and the scan code of an
// extended key ("" is ignored). At most 256 keys wait; beyond that the oldest goes, as a full
// PC keyboard buffer would drop it.
void QueueKey(std::string_view key);
// The oldest waiting key, taken from the queue; "" when none waits.
std::string TakeKey();

// ---- The mouse ----

// State of the emulated mouse, read by the renderer and by tests.
struct MouseState {
  bool present = false;  // a driver is installed (a terminal with mouse reporting)
  int hide_count = -1;   // visible when 0
  int x = 0, y = 0;      // pixels
  bool left = false, right = false;
};
const MouseState& TheMouse();

// What one position read of the driver gives.
struct MouseReading {
  int x = 0, y = 0;  // pixels
  bool left = false, right = false;
};

// A mouse report, in screen cells (1-based; a cell outside the 80 x 25 screen, as a larger
// terminal reports it, is clamped to the screen).
void ReportMouse(int row, int col, bool left, bool right);

// For the driver calls (mouse_driver.cpp): the state they change, and one position read. A
// change of the buttons is held until a read has reported it, so that a press and its release
// that arrive together (a quick tap) are each seen by one read; the reports after it wait
// behind it in order.
MouseState& DriverMouseState();
MouseReading TakeMouseReading();
// What the last position read gave: a press is a read that finds the left button down where
// the read before found it up, whoever read. A reset of the driver sets it to the pointer's
// new place with both buttons up.
MouseReading LastMouseReading();
void SetLastMouseReading(const MouseReading& reading);

// ---- Test and tooling seams ----

// Queues a key directly, as QueueKey.
void InjectKey(std::string_view key);
// Installs or removes the mouse driver (a terminal installs it at start).
void SetMouseDriverPresent(bool present);
// Moves the emulated mouse and its buttons, as a terminal report would.
void InjectMouse(int row, int col, bool left, bool right);
// Forgets all queued input and resets the mouse state (the driver stays as it is).
void ResetInput();

}  // namespace platform
