#include "platform/input.h"

#include <deque>

#include "platform/console.h"
#include "platform/input_internal.h"
#include "platform/screen.h"

namespace platform {
namespace {

std::deque<std::string> g_keys;
MouseState g_mouse;

// The terminal never reports more than 256 pending keys worth keeping; beyond that the user
// is holding a key down and the oldest presses go, as a full PC keyboard buffer would drop them.
constexpr size_t kMaxQueuedKeys = 256;

int ClampInt(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

void QueueKey(const std::string& key) {
  if (key.empty()) return;
  if (g_keys.size() >= kMaxQueuedKeys) g_keys.pop_front();
  g_keys.push_back(key);
}

void UpdateMouseFromTerminal(int row, int col, bool left, bool right) {
  row = ClampInt(row, 1, kRows);
  col = ClampInt(col, 1, kCols);
  g_mouse.x = (col - 1) * 8;
  g_mouse.y = (row - 1) * 8;
  g_mouse.left = left;
  g_mouse.right = right;
}

std::string ReadKey() {
  PumpTerminalInput();
  PresentSoon();
  if (g_keys.empty()) return "";
  std::string key = g_keys.front();
  g_keys.pop_front();
  return key;
}

void MouseInterrupt(Registers& regs) {
  if (!g_mouse.present) return;
  switch (regs.ax) {
    case 0:
      g_mouse.hide_count = -1;
      g_mouse.x = 320;
      g_mouse.y = 96;
      regs.ax = 0xFFFF;
      regs.bx = 2;
      break;
    case 1:
      if (g_mouse.hide_count < 0) ++g_mouse.hide_count;
      break;
    case 2:
      --g_mouse.hide_count;
      break;
    case 3:
      PumpTerminalInput();
      regs.bx = (g_mouse.left ? 1 : 0) | (g_mouse.right ? 2 : 0);
      regs.cx = static_cast<uint16_t>(g_mouse.x);
      regs.dx = static_cast<uint16_t>(g_mouse.y);
      break;
    case 4:
      // The driver keeps the position inside its virtual screen.
      g_mouse.x = ClampInt(static_cast<int16_t>(regs.cx), 0, (kCols - 1) * 8) & ~7;
      g_mouse.y = ClampInt(static_cast<int16_t>(regs.dx), 0, (kRows - 1) * 8) & ~7;
      break;
    default:
      break;
  }
  PresentSoon();
}

const MouseState& TheMouse() {
  return g_mouse;
}

void InjectKey(std::string_view key) {
  QueueKey(std::string(key));
}

void SetMouseDriverPresent(bool present) {
  g_mouse.present = present;
}

void InjectMouse(int row, int col, bool left, bool right) {
  UpdateMouseFromTerminal(row, col, left, right);
}

void ResetInput() {
  g_keys.clear();
  const bool present = g_mouse.present;
  g_mouse = MouseState{};
  g_mouse.present = present;
}

}  // namespace platform
