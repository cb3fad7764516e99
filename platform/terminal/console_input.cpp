// The terminal session's input pump and its wait: the bytes the terminal sends are read without
// waiting, decoded, and handed to the key queue and the mouse (input.h).
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/host/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/console_pacing.h"
#include "platform/terminal/console_session.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/terminal_render.h"

namespace platform {
namespace {

// A lone Escape is a key once nothing has followed it for this long; arrow keys and mouse
// reports arrive whole well within it, even over a slow link.
constexpr long long kEscapeTimeoutMs = 30;

std::string g_input;  // bytes read and not yet decoded
InputDecoder g_decoder;
long long g_last_input_ms = 0;

IdleHook g_idle_hook = nullptr;

void Deliver(const DecodedInput& input) {
  const console::Session& session = console::TheSession();
  if (input.kind == DecodedInput::kKey) {
    QueueKey(input.key);
  } else if (input.kind == DecodedInput::kMouse) {
    const ScreenOffset offset = session.kind == console::Kind::kTerminal
                                    ? ScreenOffsetFor(session.term_rows, session.term_cols)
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
  const int in_fd = console::TheSession().in_fd;
  // A bounded number of reads per call, so that a flood of input cannot hold the program.
  for (int round = 0; round < 16; ++round) {
    pollfd p{in_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    if ((p.revents & POLLIN) == 0) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) console::HangUp();
      return;
    }
    char buffer[4096];
    const ssize_t n = ::read(in_fd, buffer, sizeof buffer);
    if (n > 0) {
      g_input.append(buffer, static_cast<size_t>(n));
      g_last_input_ms = MonotonicMs();
      if (static_cast<size_t>(n) < sizeof buffer) return;
      continue;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    console::HangUp();
  }
}

// How long the wait may block: until the earlier of its own deadlines, a held frame and a lone
// Escape; -1 (until input arrives) when it has neither. Without the wake-up pipe a signal could
// not end the wait, so it then lasts a second at most.
int WaitTimeoutMs(long long now) {
  long long timeout = console::HeldFrameDueInMs(now);
  if (!g_input.empty()) {
    long long due = g_last_input_ms + kEscapeTimeoutMs - now;
    if (due < 0) due = 0;
    if (timeout < 0 || due < timeout) timeout = due;
  }
  if (console::TheSession().wake_read < 0 && (timeout < 0 || timeout > 1000)) timeout = 1000;
  return static_cast<int>(timeout);
}

}  // namespace

void PollTerminal() {
  if (HasTerminal()) ReadAvailableInput();
  if (!g_input.empty()) DecodeBufferedInput(MonotonicMs());
  PresentSoon();
}

void SetHeadlessIdleHook(IdleHook hook) {
  g_idle_hook = hook;
}

void WaitForInput() {
  if (!HasTerminal()) {
    if (g_idle_hook != nullptr) g_idle_hook();
    return;
  }
  PresentSoon();
  long long now = MonotonicMs();
  if (console::HeldFrameDueInMs(now) == 0) console::SendFrame();
  const console::Session& session = console::TheSession();
  pollfd p[2] = {{session.in_fd, POLLIN, 0}, {session.wake_read, POLLIN, 0}};
  // EINTR (a signal without a wake-up byte) just ends the wait early.
  ::poll(p, session.wake_read >= 0 ? 2 : 1, WaitTimeoutMs(now));
  console::DrainWakeUps();
  now = MonotonicMs();
  if (console::HeldFrameDueInMs(now) == 0) console::SendFrame();
}

void InjectTerminalBytes(std::string_view bytes) {
  g_input.append(bytes);
  g_last_input_ms = MonotonicMs();
  DecodeBufferedInput(g_last_input_ms);
}

}  // namespace platform
