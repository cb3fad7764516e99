#pragma once
// How the program reads its input: the keyboard read of the PC model. A read is a poll point:
// what the terminal has sent is taken in first and the screen's changes are sent (PollTerminal).
#include <string>

namespace platform {

// Non-blocking key read: "" when no key waits, one character for an ordinary key, or a zero
// byte followed by the scan code for an extended key (arrows, Home, End, Page Up/Down, Insert,
// Delete, F1-F10, Shift+Tab).
std::string ReadKey();

}  // namespace platform
