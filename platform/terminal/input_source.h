#pragma once
// The one way the program waits for input. Every waiting loop (the toolkit's event loop, the
// alerts, the converter's choices, WaitMouseRelease, the fatal wait, the demo's menu) takes its
// input from NextInput, which waits by one rule and tells presses and releases of the left
// button apart from a button still held. Reads are poll points: what the terminal has sent is
// taken in first and the screen's changes are sent (PollTerminal, console.h).
#include <string>

namespace platform {

// Non-blocking key read: "" when no key waits, one character for an ordinary key, or a zero
// byte followed by the scan code for an extended key (arrows, Home, End, Page Up/Down, Insert,
// Delete, F1-F10, Shift+Tab).
std::string ReadKey();

struct InputEvent {
  enum Kind {
    kKey,      // `key` holds the key, as ReadKey gives it
    kPress,    // the left button went down
    kRelease,  // the left button went up
    kMove,     // any other change of the mouse: the pointer moved, the right button changed
  };
  Kind kind = kKey;
  std::string key;
  int row = 1, col = 1;              // the pointer's text cell after the event (1-based)
  bool left = false, right = false;  // the buttons after the event
};

enum class InputWanted { kKeysAndMouse, kKeys, kMouse };

// Waits for the next input and returns it. A press is a mouse read that finds the left button
// down where the read before found it up, whoever made that read (a PollMouse, say): so a
// button already held when a loop starts reads as no press, and a quick tap, whose press and
// release the terminal sends together, still gives a press and then a release. Keys come
// before the mouse. What is not wanted is left alone: keys stay queued when only the mouse is
// wanted, and the mouse is not read when only keys are. Without a mouse driver the mouse never
// changes. Headless, each wait runs the idle hook (console.h) instead, so that tests feed their
// scripted input there.
InputEvent NextInput(InputWanted wanted = InputWanted::kKeysAndMouse);

}  // namespace platform
