/*
 * Sorts the signals that end a process into faults and interruptions, and holds the interruptions
 * back for the lifetime of an InterruptingSignalsHeld object. One table plus the real-time range
 * feeds both the visitor and the mask.
 */
#include "platform/host/process_signals.h"

namespace platform {
namespace {

// Default action "terminate" or "core" (signal(7)), real-time signals apart.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

}  // namespace

void ForEachEndingSignal(void (*fn)(int sig)) {
  for (int sig : kEndingSignals) fn(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) fn(sig);
}

bool IsFaultSignal(int sig) {
  return sig == SIGILL || sig == SIGTRAP || sig == SIGABRT || sig == SIGBUS || sig == SIGFPE ||
         sig == SIGSEGV || sig == SIGSYS;
}

// Only adds to *set, so the caller must have initialised it.
void AddInterruptingSignals(sigset_t* set) {
  for (int sig : kEndingSignals)
    if (!IsFaultSignal(sig)) sigaddset(set, sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(set, sig);
}

InterruptingSignalsHeld::InterruptingSignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  AddInterruptingSignals(&set);
  sigprocmask(SIG_BLOCK, &set, &previous);
}

InterruptingSignalsHeld::~InterruptingSignalsHeld() {
  // Restores the saved mask instead of unblocking, so an inner hold leaves an outer one in force.
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform
