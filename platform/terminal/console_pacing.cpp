#include "platform/terminal/console_pacing.h"

#include <string>

#include "platform/host/clock.h"
#include "platform/terminal/console.h"
#include "platform/terminal/console_session.h"
#include "platform/terminal/console_signals.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "platform/terminal/terminal_render.h"

namespace platform {
namespace console {
namespace {

// Frames at most every 16 ms (about 60 a second).
constexpr long long kFrameIntervalMs = 16;

FrontBuffer g_front;
long long g_last_frame_ms = -1000000;
bool g_frame_pending = false;

// Whether a frame would send anything: a cell written, the palette or the border changed, the
// pointer moved or shown or hidden, the terminal resized or given back. Nothing to send is no
// frame to hold, so that a wait with nothing changed blocks.
bool FrameHasChanges() {
  const Session& session = TheSession();
  if (session.size_changed || session.redraw_all || !g_front.valid) return true;
  const Screen& screen = TheScreen();
  if (screen.palette_changed) return true;
  for (const RowDamage& d : screen.damage)
    if (d.first <= d.last) return true;
  const PointerCell pointer = VisiblePointerCell(TheMouse());
  return pointer.row != g_front.pointer_row || pointer.col != g_front.pointer_col;
}

}  // namespace

void SendFrame() {
  static std::string out;
  Session& session = TheSession();
  SignalBlock block;
  if (!session.owning) return;
  if (session.size_changed) {
    session.size_changed = 0;
    ReadTerminalSize();
    BuildLeaveString();
  }
  if (session.redraw_all) {
    session.redraw_all = 0;
    g_front.valid = false;
  }
  g_frame_pending = false;
  // Nothing painted yet: the terminal keeps what it shows until there is something to show.
  if (!TheScreen().painted) return;
  out.clear();
  RenderFrame(TheScreen(), TheMouse(), g_front, session.term_rows, session.term_cols,
              session.colour_mode, out);
  if (out.empty()) return;
  g_last_frame_ms = MonotonicMs();
  if (!WriteAll(out.data(), out.size())) HangUp();
}

long long HeldFrameDueInMs(long long now_ms) {
  if (!g_frame_pending) return -1;
  const long long due = g_last_frame_ms + kFrameIntervalMs - now_ms;
  return due < 0 ? 0 : due;
}

void ForgetShownFrame() {
  g_front = FrontBuffer{};
}

}  // namespace console

void PresentSoon() {
  if (!HasTerminal() || !console::FrameHasChanges()) return;
  if (MonotonicMs() - console::g_last_frame_ms < console::kFrameIntervalMs) {
    console::g_frame_pending = true;
    return;
  }
  console::SendFrame();
}

void PresentNow() {
  if (HasTerminal()) console::SendFrame();
}

}  // namespace platform
