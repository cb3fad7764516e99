/*
 * Holds the one session record and the low-level steps that switch the terminal between the user's
 * modes and the session's. Entering sets `owning` and then changes the modes; leaving undoes them
 * and clears it last. The leave string is built ahead from the terminal's size, so size and string
 * are refreshed together. Signal handlers reach a blocked wait through a pipe, and a lost terminal
 * ends the process here.
 */
#include "platform/terminal/console_session.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/cleanup.h"
#include "platform/terminal/console.h"

namespace platform {
namespace console {
namespace {

Session g_session;

}  // namespace

Session& TheSession() {
  return g_session;
}

bool WriteAll(const char* data, size_t length, bool in_handler) {
  // In a handler, 50 polls of 100 ms give about 5 seconds in all; -1 never reaches 0, so other
  // callers wait without limit.
  int waits_left = in_handler ? 50 : -1;
  while (length > 0) {
    const ssize_t n = ::write(g_session.out_fd, data, length);
    if (n > 0) {
      data += n;
      length -= static_cast<size_t>(n);
      g_session.bytes_sent += n;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waits_left != 0) {
      if (waits_left > 0) --waits_left;
      pollfd p{g_session.out_fd, POLLOUT, 0};
      ::poll(&p, 1, 100);
      continue;
    }
    return false;
  }
  return true;
}

void LeaveModesNow(bool in_handler) {
  if (!g_session.owning) return;
  WriteAll(g_session.leave, g_session.leave_length, in_handler);
  DiscardPendingInput();
  ::tcsetattr(g_session.in_fd, TCSANOW, &g_session.saved_modes);
  // Cleared last, so that a signal arriving midway still finds the terminal marked as ours and
  // restores it.
  g_session.owning = 0;
}

void EnterModesNow() {
  g_session.owning = 1;
  ::tcsetattr(g_session.in_fd, TCSANOW, &g_session.raw_modes);
  WriteAll(kEnterModes, sizeof kEnterModes - 1, true);
}

void ReadTerminalSize() {
  winsize size{};
  // The call can succeed and still report 0 rows or columns, which counts as unknown.
  if (::ioctl(g_session.out_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    if (::ioctl(g_session.in_fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
      size.ws_row = kRows;  // the size is unknown: assume the screen's own
      size.ws_col = kCols;
    }
  }
  g_session.term_rows = size.ws_row;
  g_session.term_cols = size.ws_col;
}

void BuildLeaveString() {
  const ScreenOffset offset = ScreenOffsetFor(g_session.term_rows, g_session.term_cols);
  // With offset.row 7 the cursor goes to row 7 + 25 + 1 = 33; on a 25-row terminal with offset 0,
  // row 26 is cut to 25.
  int row = offset.row + kRows + 1;
  if (row > g_session.term_rows) row = g_session.term_rows;
  char move[32];
  const int n = std::snprintf(move, sizeof move, "\x1b[%dH", row);
  std::memcpy(g_session.leave, kLeaveModes, sizeof kLeaveModes - 1);
  std::memcpy(g_session.leave + sizeof kLeaveModes - 1, move, static_cast<size_t>(n));
  g_session.leave_length = sizeof kLeaveModes - 1 + static_cast<size_t>(n);
}

void WakeTheWait() {
  if (g_session.wake_write < 0) return;
  // The code a handler interrupts may be about to read errno.
  const int saved_errno = errno;
  const char byte = 1;
  const ssize_t ignored = ::write(g_session.wake_write, &byte, 1);  // a full pipe wakes too
  (void)ignored;
  errno = saved_errno;
}

void DrainWakeUps() {
  if (g_session.wake_read < 0) return;
  char buffer[64];
  // Ends when a read gives nothing, which relies on the read end being non-blocking.
  while (::read(g_session.wake_read, buffer, sizeof buffer) > 0) {
  }
}

void HangUp() {
  // From here HasTerminal is false, so nothing more is presented.
  g_session.active = 0;
  if (g_session.owning)  // if the device still listens
    ::tcsetattr(g_session.in_fd, TCSANOW, &g_session.saved_modes);
  g_session.owning = 0;
  // Called explicitly because _exit runs no atexit handlers.
  RunCleanups();
  ::_exit(1);
}

}  // namespace console

bool HasTerminal() {
  const console::Session& s = console::TheSession();
  return s.kind == console::Kind::kTerminal && s.active;
}

bool FitsBelowScreen(std::string_view text) {
  const console::Session& s = console::TheSession();
  if (s.kind != console::Kind::kTerminal) return true;
  return TextFitsBelowScreen(text, s.term_rows, s.term_cols);
}

long long TerminalBytesSent() {
  return console::TheSession().bytes_sent;
}

}  // namespace platform
