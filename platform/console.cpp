// The terminal session: raw mode, drawing frames, reading keys and mouse reports, and putting the
// terminal back on every way out (normal exit, fatal path, hand-over, signals, hang-up).
//
// Invariants:
// - g_owning is 1 exactly while the terminal may be in our modes; the signal handlers restore
//   only then. It is set before any mode is changed, so a signal at any moment finds the way
//   back.
// - Frames and mode strings are written with the interrupting signals blocked, so a handler
//   never cuts an escape sequence in half or writes into the middle of one.
// - Signal handlers only write prebuilt strings, call tcsetattr and set flags; drawing happens
//   at the next present.
#include "platform/console.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cleanup.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/input_decoder.h"
#include "platform/screen.h"
#include "platform/terminal_render.h"

namespace platform {
namespace {

// Frames at most every 16 ms (about 60 a second).
constexpr long long kFrameIntervalMs = 16;
// A lone Escape is a key once nothing has followed it for this long; arrow keys and mouse
// reports arrive whole well within it, even over a slow link.
constexpr long long kEscapeTimeoutMs = 30;

// Hide the cursor, autowrap off (the last column must never wrap or scroll), report all mouse
// motion and buttons (1003) in SGR form (1006).
constexpr char kEnterModes[] = "\x1b[?25l\x1b[?7l\x1b[?1003h\x1b[?1006h";
// SGR reset, every mouse report off (1000 too, in case a terminal maps 1003 onto it), cursor
// shown, autowrap on. The cursor move below the screen area follows (see BuildLeaveString).
constexpr char kLeaveModes[] = "\x1b[0m\x1b[?1006l\x1b[?1003l\x1b[?1000l\x1b[?25h\x1b[?7h";

enum class Session { kNotStarted, kHeadless, kTerminal };
Session g_session = Session::kNotStarted;

int g_out_fd = 1;
int g_in_fd = -1;
bool g_in_fd_opened = false;  // /dev/tty opened by us
termios g_saved_modes{};
termios g_raw_modes{};

// Set while the session should own the terminal (from set-up until RestoreTerminal).
volatile sig_atomic_t g_active = 0;
// Set while the terminal may be in our modes (see the invariants above).
volatile sig_atomic_t g_owning = 0;
volatile sig_atomic_t g_size_changed = 0;
volatile sig_atomic_t g_redraw_all = 0;

// What a signal handler writes to leave our modes: kLeaveModes and the cursor move. Rebuilt
// when the terminal size changes, with the signals blocked.
char g_leave[sizeof kLeaveModes + 32];
size_t g_leave_length = 0;

FrontBuffer g_front;
ColourMode g_colour_mode = ColourMode::kTrueColour;
int g_term_rows = kRows, g_term_cols = kCols;
long long g_last_frame_ms = -1000000;
bool g_frame_pending = false;
long long g_bytes_sent = 0;

std::string g_input;  // bytes read and not yet decoded
InputDecoder g_decoder;
long long g_last_input_ms = 0;

IdleHook g_idle_hook = nullptr;

// ---- Signals ----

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

// Writes all of `data`, waiting out a full output queue (when someone left the terminal
// non-blocking) as a blocking write would; `in_handler` bounds that wait to a few seconds, so
// that a restore in a signal handler cannot hang on a terminal that reads nothing. False on
// any other failure. Async-signal-safe.
bool WriteAll(const char* data, size_t length, bool in_handler = false) {
  int waits_left = in_handler ? 50 : -1;
  while (length > 0) {
    const ssize_t n = ::write(g_out_fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      g_bytes_sent += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits_left != 0) {
      if (waits_left > 0) --waits_left;
      pollfd p{g_out_fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

// Leaves our modes: the prebuilt leave string, then the user's termios. Async-signal-safe.
void LeaveModesNow(bool in_handler) {
  if (!g_owning) return;
  WriteAll(g_leave, g_leave_length, in_handler);
  ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
  g_owning = 0;
}

// Enters our modes again (after a stop, or a shell that changed them behind us).
// Async-signal-safe.
void EnterModesNow() {
  g_owning = 1;
  ::tcsetattr(g_in_fd, TCSANOW, &g_raw_modes);
  WriteAll(kEnterModes, sizeof kEnterModes - 1, true);
}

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
  if (g_active) {
    EnterModesNow();
    g_size_changed = 1;
    g_redraw_all = 1;
  }
  errno = saved_errno;
}

void OnWindowChange(int) {
  g_size_changed = 1;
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

// Blocks the interrupting signals for the life of the object.
struct SignalBlock {
  sigset_t previous;
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kBlockedWhileWriting) sigaddset(&set, sig);
    ::sigprocmask(SIG_BLOCK, &set, &previous);
  }
  ~SignalBlock() { ::sigprocmask(SIG_SETMASK, &previous, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;
};

// ---- Terminal state ----

void ReadTerminalSize() {
  winsize size{};
  if (::ioctl(g_out_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    if (::ioctl(g_in_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
      size.ws_row = kRows;  // the size is unknown: assume the screen's own
      size.ws_col = kCols;
    }
  }
  g_term_rows = size.ws_row;
  g_term_cols = size.ws_col;
}

// The leave string ends with the cursor on column 1 of the row just below the 80 x 25 area
// (the last row when there is none), so the shell's prompt lands under the screen.
// Call with the signals blocked.
void BuildLeaveString() {
  const ScreenOffset offset = ScreenOffsetFor(g_term_rows, g_term_cols);
  int row = offset.row + kRows + 1;
  if (row > g_term_rows) row = g_term_rows;
  char move[32];
  const int n = std::snprintf(move, sizeof move, "\x1b[%dH", row);
  std::memcpy(g_leave, kLeaveModes, sizeof kLeaveModes - 1);
  std::memcpy(g_leave + sizeof kLeaveModes - 1, move, static_cast<size_t>(n));
  g_leave_length = sizeof kLeaveModes - 1 + static_cast<size_t>(n);
}

// The terminal is gone (hang-up, read or write error): nothing can be shown or asked any more.
// The temporary output is removed and the run ends with status 1, as after a fatal error.
[[noreturn]] void HangUp() {
  g_active = 0;
  if (g_owning) ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);  // if the device still listens
  g_owning = 0;
  RunCleanups();
  ::_exit(1);
}

void SendFrame() {
  static std::string out;
  SignalBlock block;
  if (!g_owning) return;
  if (g_size_changed) {
    g_size_changed = 0;
    ReadTerminalSize();
    BuildLeaveString();
  }
  if (g_redraw_all) {
    g_redraw_all = 0;
    g_front.valid = false;
  }
  out.clear();
  RenderFrame(TheScreen(), TheMouse(), g_front, g_term_rows, g_term_cols, g_colour_mode, out);
  g_frame_pending = false;
  if (out.empty()) return;
  g_last_frame_ms = MonotonicMs();
  if (!WriteAll(out.data(), out.size())) HangUp();
}

// ---- Input ----

void Deliver(const DecodedInput& input) {
  if (input.kind == DecodedInput::kKey) {
    QueueKey(input.key);
  } else if (input.kind == DecodedInput::kMouse) {
    const ScreenOffset offset = g_session == Session::kTerminal
                                    ? ScreenOffsetFor(g_term_rows, g_term_cols)
                                    : ScreenOffset{};
    ReportMouse(input.row - offset.row, input.col - offset.col, input.left, input.right);
  }
}

void DecodeBufferedInput(long long now) {
  const bool at_timeout = now - g_last_input_ms >= kEscapeTimeoutMs;
  size_t pos = 0;
  while (pos < g_input.size()) {
    const DecodedInput input =
        DecodeInput(g_decoder, std::string_view(g_input).substr(pos), at_timeout);
    if (input.kind == DecodedInput::kNeedMore) break;
    pos += input.consumed;
    Deliver(input);
  }
  g_input.erase(0, pos);
}

// Reads what the terminal has sent, without waiting. A readable descriptor that gives no bytes,
// a hang-up or an I/O error means the terminal is gone.
void ReadAvailableInput() {
  // A bounded number of reads per call, so that a flood of input cannot hold the program.
  for (int round = 0; round < 16; ++round) {
    pollfd p{g_in_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if ((p.revents & POLLIN) == 0) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) HangUp();
      return;
    }
    char buffer[4096];
    const ssize_t n = ::read(g_in_fd, buffer, sizeof buffer);
    if (n > 0) {
      g_input.append(buffer, static_cast<size_t>(n));
      g_last_input_ms = MonotonicMs();
      if (static_cast<size_t>(n) < sizeof buffer) return;
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    HangUp();
  }
}

// ---- Set-up ----

// Raw mode, flag by flag (termios(3)):
termios RawModesFrom(const termios& saved) {
  termios raw = saved;
  // Input: Enter arrives as CR (13), as on the PC (ICRNL off; INLCR/IGNCR off so CR and LF are
  // left alone); Ctrl-S and Ctrl-Q are keys, not flow control that would freeze the screen
  // (IXON off); all 8 bits of every byte arrive for UTF-8 (ISTRIP off); no parity marks in the
  // byte stream (INPCK, PARMRK off); a break is not turned into SIGINT (BRKINT off).
  raw.c_iflag &=
      ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK | PARMRK | BRKINT);
  // Local: no echo of keys over the screen (ECHO, ECHONL off); bytes arrive at once, not a line
  // at a time (ICANON off); Ctrl-V and Ctrl-O are keys (IEXTEN off). ISIG stays on: Ctrl-C,
  // Ctrl-\ and Ctrl-Z still raise SIGINT, SIGQUIT and SIGTSTP, which restore the terminal.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Control: 8-bit characters without parity.
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // Output post-processing (OPOST) is left as the user had it: the renderer sends no line
  // feeds, and a diagnostic written to the terminal by something else stays readable.
  // A read returns at once with whatever is there; waiting is done with poll().
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool ModesTookEffect(const termios& wanted) {
  termios now{};
  if (::tcgetattr(g_in_fd, &now) != 0) return false;
  return (now.c_lflag & (ECHO | ICANON)) == (wanted.c_lflag & (ECHO | ICANON)) &&
         (now.c_iflag & (ICRNL | IXON)) == (wanted.c_iflag & (ICRNL | IXON));
}

void FallBackToHeadless(const char* step, int error) {
  char line[256];
  const int n = std::snprintf(line, sizeof line,
                              "gedcom-txt: the terminal cannot be used (%s: %s); "
                              "running without a screen\n",
                              step, std::strerror(error));
  if (n > 0) {
    const ssize_t ignored = ::write(2, line, static_cast<size_t>(n));
    (void)ignored;
  }
  g_session = Session::kHeadless;
}

void CloseInput() {
  if (g_in_fd_opened) ::close(g_in_fd);
  g_in_fd = -1;
  g_in_fd_opened = false;
}

void RestoreAtExit() {
  RestoreTerminal();
}

// Every step that changes something has its undo in the failure branches below: either the whole
// session stands, or nothing of it is left.
void StartTerminalSession() {
  if (::isatty(0)) {
    g_in_fd = 0;
  } else {
    g_in_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (g_in_fd < 0) return FallBackToHeadless("open /dev/tty", errno);
    g_in_fd_opened = true;
  }
  if (::tcgetattr(g_in_fd, &g_saved_modes) != 0) {
    const int error = errno;
    CloseInput();
    return FallBackToHeadless("tcgetattr", error);
  }
  g_raw_modes = RawModesFrom(g_saved_modes);
  g_colour_mode = ColourModeFromSetting(std::getenv("GEDCOM_TXT_COLOURS"));
  ReadTerminalSize();

  // The way back is in place before any mode changes.
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(RestoreAtExit) == 0;
  SignalBlock block;
  BuildLeaveString();
  InstallSignalHandlers();
  g_active = 1;
  g_owning = 1;
  const int set_result = ::tcsetattr(g_in_fd, TCSAFLUSH, &g_raw_modes);  // stale typed keys go
  const int set_error = errno;
  if (set_result != 0 || !ModesTookEffect(g_raw_modes)) {
    ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
    g_owning = 0;
    g_active = 0;
    RemoveSignalHandlers();
    CloseInput();
    return FallBackToHeadless("tcsetattr", set_result != 0 ? set_error : EINVAL);
  }
  if (!WriteAll(kEnterModes, sizeof kEnterModes - 1)) {
    const int error = errno;
    ::tcsetattr(g_in_fd, TCSANOW, &g_saved_modes);
    g_owning = 0;
    g_active = 0;
    RemoveSignalHandlers();
    CloseInput();
    return FallBackToHeadless("write", error);
  }
  g_session = Session::kTerminal;
  g_front = FrontBuffer{};
  SetMouseDriverPresent(true);
}

}  // namespace

void StartConsole() {
  if (g_session != Session::kNotStarted) return;
  if (!::isatty(g_out_fd)) {
    g_session = Session::kHeadless;
    return;
  }
  StartTerminalSession();
  if (g_session == Session::kTerminal) PresentNow();
}

bool HasTerminal() {
  return g_session == Session::kTerminal && g_active;
}

void PresentSoon() {
  if (!HasTerminal()) return;
  if (MonotonicMs() - g_last_frame_ms < kFrameIntervalMs) {
    g_frame_pending = true;
    return;
  }
  SendFrame();
}

void PresentNow() {
  if (HasTerminal()) SendFrame();
}

void SetHeadlessIdleHook(IdleHook hook) {
  g_idle_hook = hook;
}

void WaitForInput(int ms) {
  if (!HasTerminal()) {
    if (g_idle_hook != nullptr) g_idle_hook();
    return;
  }
  PresentSoon();
  long long now = MonotonicMs();
  if (g_frame_pending && now - g_last_frame_ms >= kFrameIntervalMs) SendFrame();
  long long timeout = ms;
  // Wake up in time for a frame that is held back and for a lone Escape to become a key.
  if (g_frame_pending) {
    const long long due = g_last_frame_ms + kFrameIntervalMs - now;
    if (due < timeout) timeout = due;
  }
  if (!g_input.empty()) {
    const long long due = g_last_input_ms + kEscapeTimeoutMs - now;
    if (due < timeout) timeout = due;
  }
  if (timeout < 0) timeout = 0;
  pollfd p{g_in_fd, POLLIN, 0};
  ::poll(&p, 1, static_cast<int>(timeout));  // EINTR (a resize, say) just ends the wait early
  now = MonotonicMs();
  if (g_frame_pending && now - g_last_frame_ms >= kFrameIntervalMs) SendFrame();
}

void PollTerminal() {
  if (HasTerminal()) ReadAvailableInput();
  if (!g_input.empty()) DecodeBufferedInput(MonotonicMs());
  PresentSoon();
}

void RestoreTerminal() {
  if (!HasTerminal()) return;
  SendFrame();
  SignalBlock block;
  g_active = 0;
  LeaveModesNow(false);
  g_front.valid = false;
}

long long TerminalBytesSent() {
  return g_bytes_sent;
}

void InjectTerminalBytes(std::string_view bytes) {
  g_input.append(bytes);
  g_last_input_ms = MonotonicMs();
  DecodeBufferedInput(g_last_input_ms);
}

}  // namespace platform
