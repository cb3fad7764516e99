#pragma once
// Inside the terminal session: the signal handlers. Ending signals (SIGINT, SIGTERM, SIGHUP,
// SIGQUIT and the crash signals) restore the terminal, run the cleanups and end the process by
// the same signal; SIGTSTP restores before stopping and SIGCONT takes the terminal again and asks
// for a full redraw; SIGWINCH asks for the size to be read again at the next frame.
#include <signal.h>

namespace platform::console {

// A signal the user's shell ignores (nohup, a background job) stays ignored.
void InstallSignalHandlers();
// Puts back every disposition InstallSignalHandlers replaced.
void RemoveSignalHandlers();

// Blocks the interrupting signals for the life of the object: while a frame or a mode string
// is written, and while the session changes its modes.
struct SignalBlock {
  sigset_t previous;
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
};

}  // namespace platform::console
