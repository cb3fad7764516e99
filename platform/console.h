#pragma once
// The terminal session. When standard output is a terminal the emulated screen is shown on it
// (raw mode, 24-bit colour, the 80 x 25 screen centred with the border colour around it), keys
// and mouse are read from it, and the terminal's modes are put back on every way out. When it
// is not a terminal, nothing is drawn and nothing is waited for; the screen still lives in memory.
#include <string>

namespace platform {

// Decides between terminal and headless, and on a terminal enters raw mode, installs the
// restore path (normal exit, fatal, SIGINT/SIGTERM/SIGHUP) and draws the first frame.
// Calling it again does nothing.
void StartConsole();

// True while a terminal is attached and in our modes.
bool HasTerminal();

// Sends changed cells to the terminal, at most about 60 frames a second. Cheap to call often.
void PresentSoon();
// Sends the whole pending state now (before a hand-over and before a fatal message).
void PresentNow();

// Waits at most ms milliseconds for terminal input (headless: returns at once).
void WaitForInput(int ms);

// Draws the final state, then puts the terminal back as the user had it (termios, mouse
// reporting off, cursor shown, autowrap on), leaving the screen content as it is and the
// cursor below it. Idempotent; safe to call when headless.
void RestoreTerminal();

// Bytes written to the terminal since start (for benchmarks).
long long TerminalBytesSent();

// Called by WaitForInput when there is no terminal, so that a test whose scripted input has run
// out can fail at once instead of polling forever. nullptr removes it.
using IdleHook = void (*)();
void SetHeadlessIdleHook(IdleHook hook);

}  // namespace platform
