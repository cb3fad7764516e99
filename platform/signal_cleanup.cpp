/*
 * Installs one handler for the ending signals, which cleans up and then raises the signal again
 * under its earlier disposition.
 */
#include "platform/signal_cleanup.h"

#include <signal.h>

#include "platform/cleanup.h"
#include "platform/fatal.h"

namespace platform {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Indexed by signal number.
struct sigaction g_previous[NSIG];

// Async-signal-safe: the cleanups unlink and close only.
void OnSignal(int sig) {
  // The raised signal stays blocked until this handler returns, and only then acts.
  RunCleanups();
  ::sigaction(sig, &g_previous[sig], nullptr);
  ::raise(sig);
}

}  // namespace

void RunCleanupsOnSignals() {
  for (int sig : kSignals) {
    struct sigaction previous {};
    if (::sigaction(sig, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Keeps a second ending signal from interrupting the cleanups.
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(sig, &action, &g_previous[sig]);
  }
}

}  // namespace platform
