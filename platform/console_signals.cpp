#include "platform/console_signals.h"

#include <cerrno>

#include "platform/cleanup.h"
#include "platform/console_session.h"

namespace platform::console {
namespace {

// Signals that end the process: the terminal is restored and the temporary output removed,
// then the signal is raised again with the disposition it had before us. SIGQUIT is here
// because Ctrl-\ reaches us as a signal (ISIG stays on); the fault signals so that a crash
// does not leave the user's shell in raw mode with mouse reports flooding it.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                  SIGSEGV, SIGBUS,  SIGFPE, SIGILL};
// Held back while a frame or a mode string is being written (not the fault signals: blocking
// those while one is raised by the code is undefined).
constexpr int kBlockedWhileWriting[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,
                                        SIGTSTP, SIGCONT, SIGWINCH};

struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

void OnEndingSignal(int sig) {
  LeaveModesNow(true);
  RunCleanups();
  // Our handler keeps `sig` blocked until it returns; then it arrives with the old disposition.
  ::sigaction(sig, &g_previous[sig], nullptr);
  ::raise(sig);
}

void OnStopSignal(int) {
  const int saved_errno = errno;
  LeaveModesNow(true);
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);  // the process stops here until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
  errno = saved_errno;
}

void OnContinueSignal(int) {
  const int saved_errno = errno;
  Session& session = TheSession();
  if (session.active) {
    EnterModesNow();
    session.size_changed = 1;
    session.redraw_all = 1;
    WakeTheWait();
  }
  errno = saved_errno;
}

void OnWindowChange(int) {
  TheSession().size_changed = 1;
  WakeTheWait();
}

void InstallHandler(int sig, void (*handler)(int)) {
  struct sigaction previous {};
  if (::sigaction(sig, nullptr, &previous) != 0) return;
  // A signal the user's shell ignores (nohup, a background job without job control) stays
  // ignored.
  if (previous.sa_handler == SIG_IGN && sig != SIGWINCH && sig != SIGCONT) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Inside one handler the others wait: no restore runs while a re-entry is half done.
  for (int other : kBlockedWhileWriting) sigaddset(&action.sa_mask, other);
  action.sa_flags = SA_RESTART;
  if (::sigaction(sig, &action, &g_previous[sig]) == 0) g_installed[sig] = true;
}

}  // namespace

void InstallSignalHandlers() {
  for (int sig : kEndingSignals) InstallHandler(sig, OnEndingSignal);
  InstallHandler(SIGTSTP, OnStopSignal);
  InstallHandler(SIGCONT, OnContinueSignal);
  InstallHandler(SIGWINCH, OnWindowChange);
}

void RemoveSignalHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!g_installed[sig]) continue;
    ::sigaction(sig, &g_previous[sig], nullptr);
    g_installed[sig] = false;
  }
}

SignalBlock::SignalBlock() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kBlockedWhileWriting) sigaddset(&set, sig);
  ::sigprocmask(SIG_BLOCK, &set, &previous);
}

SignalBlock::~SignalBlock() {
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform::console
