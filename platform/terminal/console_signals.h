#pragma once
// Inside the terminal session: the signal handlers. Every signal whose default action ends the
// process (process_signals.h) restores the terminal when there is one, runs the cleanups and
// ends the process by the same signal, with or without a terminal. On a terminal, SIGTSTP
// restores before stopping, SIGCONT takes the terminal again and asks for a full redraw, and
// SIGWINCH asks for the size to be read again at the next frame.
#include <signal.h>

namespace platform::console {

// The ending signals' handlers, for the whole run in both modes. A signal the user's shell
// ignores (nohup, a background job) stays ignored.
void InstallEndingHandlers();
// The terminal's own handlers (stop, continue, resize), while the session owns a terminal.
void InstallTerminalHandlers();
// Puts back every disposition InstallTerminalHandlers replaced.
void RemoveTerminalHandlers();

// Blocks the interrupting signals (the ending ones that can come at any moment, and the
// terminal's own) for the life of the object: while a frame or a mode string is written, and
// while the session changes its modes.
struct SignalBlock {
  sigset_t previous;
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
};

}  // namespace platform::console
