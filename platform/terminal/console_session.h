#pragma once
// Inside the terminal session (console_*.cpp): the session's record, which its topics share, and
// the terminal's modes: writing to the terminal, leaving and entering our modes, and the
// hang-up. The topics: set-up and restore (console_setup.cpp), signals (console_signals.cpp),
// the pace of frames (console_pacing.cpp) and the input pump (console_input.cpp).
//
// Invariants:
// - `owning` is 1 exactly while the terminal may be in our modes; the signal handlers restore
//   only then. It is set before any mode is changed, so a signal at any moment finds the way
//   back.
// - Frames and mode strings are written with the interrupting signals blocked, so a handler
//   never cuts an escape sequence in half or writes into the middle of one.
// - Signal handlers only write prebuilt strings, call tcsetattr and set flags; drawing happens
//   at the next present.
#include <termios.h>

#include <csignal>
#include <cstddef>

#include "platform/terminal/screen.h"
#include "platform/terminal/terminal_render.h"

namespace platform::console {

// Hide the cursor, autowrap off (the last column must never wrap or scroll), report all mouse
// motion and buttons (1003) in SGR form (1006).
constexpr char kEnterModes[] = "\x1b[?25l\x1b[?7l\x1b[?1003h\x1b[?1006h";
// SGR reset, every mouse report off (1000 too, in case a terminal maps 1003 onto it), cursor
// shown, autowrap on. The cursor move below the screen area follows (see BuildLeaveString).
constexpr char kLeaveModes[] = "\x1b[0m\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[?25h\x1b[?7h";

enum class Kind { kNotStarted, kHeadless, kTerminal };

struct Session {
  Kind kind = Kind::kNotStarted;
  int out_fd = 1;
  int in_fd = -1;
  bool in_fd_opened = false;  // /dev/tty opened by us
  termios saved_modes{};
  termios raw_modes{};
  // Set while the session should own the terminal (from set-up until RestoreTerminal).
  volatile std::sig_atomic_t active = 0;
  // Set while the terminal may be in our modes (see the invariants above).
  volatile std::sig_atomic_t owning = 0;
  volatile std::sig_atomic_t size_changed = 0;
  volatile std::sig_atomic_t redraw_all = 0;
  // What a signal handler writes to leave our modes: kLeaveModes and the cursor move. Rebuilt
  // when the terminal size changes, with the signals blocked.
  char leave[sizeof kLeaveModes + 32] = {};
  size_t leave_length = 0;
  ColourMode colour_mode = ColourMode::kTrueColour;
  int term_rows = kRows, term_cols = kCols;
  long long bytes_sent = 0;
  // A pipe the signal handlers write a byte to, so that a wait that blocks wakes up for them
  // (-1 when it could not be made: the wait then wakes up every second).
  int wake_read = -1, wake_write = -1;
};
Session& TheSession();

// Writes all of `data` to the terminal, waiting out a full output queue (when someone left the
// terminal non-blocking) as a blocking write would; `in_handler` bounds that wait to a few
// seconds, so that a restore in a signal handler cannot hang on a terminal that reads nothing.
// False on any other failure. Async-signal-safe.
bool WriteAll(const char* data, size_t length, bool in_handler = false);
// Leaves our modes: the prebuilt leave string, what the terminal sent meanwhile discarded
// (DiscardPendingInput), then the user's termios. Async-signal-safe.
void LeaveModesNow(bool in_handler);
// Discards what the terminal sent while the session had it: mouse reports, answers and keys
// typed ahead, none of which this program will read any more. Call in our modes, once the leave
// string has turned the mouse reports off: the terminal is asked for its attributes and what it
// sends is dropped up to its answer (a terminal answers in order, so every report sent before
// comes first; a second at most for one that does not answer), then the input queue is
// flushed. Only in the foreground. Async-signal-safe (console_drain.cpp).
void DiscardPendingInput();
// Enters our modes again (after a stop, or a shell that changed them behind us).
// Async-signal-safe.
void EnterModesNow();
// The terminal's size into the record (the screen's own when it cannot be read).
void ReadTerminalSize();
// The leave string for the current size: it ends with the cursor on column 1 of the row just
// below the 80 x 25 area (the last row when there is none), so the shell's prompt lands under
// the screen. Call with the signals blocked.
void BuildLeaveString();
// Wakes the session's wait (from a signal handler). Async-signal-safe.
void WakeTheWait();
// Takes the bytes WakeTheWait left, so that the next wait blocks again.
void DrainWakeUps();

// The terminal is gone (hang-up, read or write error): nothing can be shown or asked any more.
// The temporary output is removed and the run ends with status 1, as after a fatal error.
[[noreturn]] void HangUp();

}  // namespace platform::console
