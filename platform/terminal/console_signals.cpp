#include "platform/terminal/console_signals.h"

#include <unistd.h>

#include <cerrno>

#include "platform/host/cleanup.h"
#include "platform/host/process_signals.h"
#include "platform/terminal/console_session.h"

namespace platform::console {
namespace {

// The terminal's own signals, held back with the interrupting ones while a frame or a mode
// string is written.
constexpr int kTerminalSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

// The interrupting signals and the terminal's own.
void FillBlockedSet(sigset_t* set) {
  sigemptyset(set);
  AddInterruptingSignals(set);
  for (int sig : kTerminalSignals) sigaddset(set, sig);
}

// Ends the process cleanly: the terminal restored (when the session owns one), the temporary
// output removed, then the signal raised again with the disposition it had before us. SIGQUIT
// is among them because Ctrl-\ reaches us as a signal (ISIG stays on); the faults so that a
// crash does not leave the user's shell in raw mode with mouse reports flooding it.
void OnEndingSignal(int sig) {
  LeaveModesNow(true);
  RunCleanups();
  // Our handler keeps `sig` blocked until it returns; then it arrives with the old disposition.
  ::sigaction(sig, &g_previous[sig], nullptr);
  ::raise(sig);
}

// The file-size limit (ulimit -f): the write that would pass it raises SIGXFSZ and then fails
// with EFBIG, which the writer reports on the fatal path as "Disk full". So the signal that our
// own write raises is let go; one that another process sends ends the run as the others do.
void OnFileSizeLimit(int sig, siginfo_t* info, void*) {
  const bool sent =
      info != nullptr &&
      (info->si_code == SI_USER || info->si_code == SI_QUEUE || info->si_code == SI_TKILL) &&
      info->si_pid != ::getpid();
  if (sent) OnEndingSignal(sig);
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

// Installs `action`'s handler for sig, unless the user's shell ignores sig (nohup, a
// background job without job control): then it stays ignored.
void Install(int sig, struct sigaction& action) {
  struct sigaction previous {};
  if (::sigaction(sig, nullptr, &previous) != 0) return;
  if (previous.sa_handler == SIG_IGN && sig != SIGWINCH && sig != SIGCONT) return;
  // Inside one handler the others wait: no restore runs while a re-entry is half done, and no
  // second ending signal cuts the first one's cleanups short.
  FillBlockedSet(&action.sa_mask);
  action.sa_flags |= SA_RESTART;
  if (::sigaction(sig, &action, &g_previous[sig]) == 0) g_installed[sig] = true;
}

void InstallHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  Install(sig, action);
}

void InstallEndingHandler(int sig) {
  // A handler that something in this process set before us (a profiler's SIGPROF, say) does
  // not end the process: it stays. A fault's handler (a sanitizer's) is one that reports and
  // ends it, so ours goes in front and hands the fault on to it.
  if (g_installed[sig]) return;  // ours already: installing it again would chain it to itself
  struct sigaction previous {};
  if (::sigaction(sig, nullptr, &previous) != 0) return;
  const bool handled = (previous.sa_flags & SA_SIGINFO) != 0 ||
                       (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN);
  if (handled && !IsFaultSignal(sig)) return;
  if (sig != SIGXFSZ) return InstallHandler(sig, OnEndingSignal);
  struct sigaction action {};
  action.sa_sigaction = OnFileSizeLimit;
  action.sa_flags = SA_SIGINFO;
  Install(sig, action);
}

}  // namespace

void InstallEndingHandlers() {
  ForEachEndingSignal(InstallEndingHandler);
}

}  // namespace platform::console

namespace platform {

void InstallEndingSignalHandlers() {
  console::InstallEndingHandlers();
}

}  // namespace platform

namespace platform::console {

void InstallTerminalHandlers() {
  InstallHandler(SIGTSTP, OnStopSignal);
  InstallHandler(SIGCONT, OnContinueSignal);
  InstallHandler(SIGWINCH, OnWindowChange);
}

void RemoveTerminalHandlers() {
  for (int sig : kTerminalSignals) {
    if (!g_installed[sig]) continue;
    ::sigaction(sig, &g_previous[sig], nullptr);
    g_installed[sig] = false;
  }
}

SignalBlock::SignalBlock() {
  sigset_t set;
  FillBlockedSet(&set);
  ::sigprocmask(SIG_BLOCK, &set, &previous);
}

SignalBlock::~SignalBlock() {
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace platform::console
