// The terminal session's last read: what the terminal sent while this program had it (mouse
// reports, answers, keys typed ahead) is discarded on every way out, so that none of it reaches
// the next program or the user's shell as typed bytes.
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/clock.h"
#include "platform/terminal/console_session.h"

namespace platform::console {
namespace {

// The primary device attributes query (DA1): every terminal of the VT100 line answers it with
// CSI ? Ps ; ... c, after the bytes it sent before, since it answers in order.
constexpr char kDeviceAttributesQuery[] = "\x1b[c";
// A terminal that does not answer holds a way out this long at most.
constexpr long long kAnswerTimeoutMs = 1000;

// Recognises CSI ? digits-and-semicolons c in a byte stream fed piece by piece.
struct AnswerScan {
  enum Stage { kIdle, kEscape, kCsi, kParameters } stage = kIdle;

  // True when `byte` ends the answer.
  bool Feed(unsigned char byte) {
    switch (stage) {
      case kEscape:
        stage = byte == '[' ? kCsi : kIdle;
        break;
      case kCsi:
        stage = byte == '?' ? kParameters : kIdle;
        break;
      case kParameters:
        if (byte == 'c') {
          stage = kIdle;
          return true;
        }
        if ((byte >= '0' && byte <= '9') || byte == ';') return false;
        stage = kIdle;
        break;
      case kIdle:
        break;
    }
    if (stage == kIdle && byte == 0x1b) stage = kEscape;
    return false;
  }
};

// Reads and drops what the terminal sends until the answer to the query has come, or the time
// is up.
void ReadUntilAnswer(int fd) {
  AnswerScan scan;
  const long long deadline = MonotonicMs() + kAnswerTimeoutMs;
  for (;;) {
    const long long left = deadline - MonotonicMs();
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (p.revents & POLLIN) == 0) return;  // the time is up, or a hang-up
    unsigned char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i)
      if (scan.Feed(buffer[i])) return;
  }
}

}  // namespace

void DiscardPendingInput() {
  const Session& session = TheSession();
  // Only a foreground process may read the terminal (a background one would be stopped).
  if (::tcgetpgrp(session.in_fd) != ::getpgrp()) return;
  const int saved_errno = errno;
  if (WriteAll(kDeviceAttributesQuery, sizeof kDeviceAttributesQuery - 1, true))
    ReadUntilAnswer(session.in_fd);
  // Keys typed ahead go as well: they were typed to this program, which no longer reads them.
  ::tcflush(session.in_fd, TCIFLUSH);
  errno = saved_errno;
}

}  // namespace platform::console
