#pragma once
// The signals of this process by what their default action does to it. The ways out
// (console_signals.cpp) catch every signal that would end the process, so that none ends it
// without the terminal restored and the temporary output removed; work that makes something to
// undo holds those signals back until its cleanup is registered (cleanup.h).
#include <signal.h>

namespace platform {

// Every signal whose default action ends the process and that a handler can catch (SIGKILL
// cannot): the terminal's, the user's, the timers', the limits', the faults and the real-time
// signals. Calls fn(sig) for each, in number order.
void ForEachEndingSignal(void (*fn)(int sig));

// The faults that the running code raises itself (a bad access, abort): holding one of those
// back while it is raised is undefined, so the sets below leave them out.
bool IsFaultSignal(int sig);

// Adds to `set` the ending signals that can arrive at any moment (all but the faults).
void AddInterruptingSignals(sigset_t* set);

// Holds back the interrupting signals for its lifetime; they arrive when it ends.
// Async-signal-safe.
struct InterruptingSignalsHeld {
  sigset_t previous;
  InterruptingSignalsHeld();
  ~InterruptingSignalsHeld();
  InterruptingSignalsHeld(const InterruptingSignalsHeld&) = delete;
  InterruptingSignalsHeld& operator=(const InterruptingSignalsHeld&) = delete;
};

}  // namespace platform
