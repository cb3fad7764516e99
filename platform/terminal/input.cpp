#include "platform/terminal/input.h"

#include <deque>

#include "platform/terminal/screen.h"

namespace platform {
namespace {

std::deque<std::string> g_keys;
MouseState g_mouse;

constexpr size_t kMaxQueuedKeys = 256;

int ClampInt(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}

// Programs see the mouse only by reading its state. A press and its release that arrive
// together (a quick tap) would never be seen, so a change of the buttons is held until a
// position read has reported it, and the reports after it wait in order behind it.
struct MouseReport {
  int x, y;
  bool left, right;
};
std::deque<MouseReport> g_pending_reports;
MouseReading g_last_reading;
bool g_button_change_unread = false;
constexpr size_t kMaxPendingReports = 64;

void ApplyReport(const MouseReport& r) {
  if (r.left != g_mouse.left || r.right != g_mouse.right) g_button_change_unread = true;
  g_mouse.x = r.x;
  g_mouse.y = r.y;
  g_mouse.left = r.left;
  g_mouse.right = r.right;
}

// After a read: the reports that waited take effect, up to the next change of the buttons.
void AdvanceAfterRead() {
  g_button_change_unread = false;
  while (!g_pending_reports.empty() && !g_button_change_unread) {
    ApplyReport(g_pending_reports.front());
    g_pending_reports.pop_front();
  }
}

}  // namespace

void QueueKey(std::string_view key) {
  if (key.empty()) return;
  if (g_keys.size() >= kMaxQueuedKeys) g_keys.pop_front();
  g_keys.emplace_back(key);
}

std::string TakeKey() {
  if (g_keys.empty()) return "";
  std::string key = std::move(g_keys.front());
  g_keys.pop_front();
  return key;
}

const MouseState& TheMouse() {
  return g_mouse;
}

void ReportMouse(int row, int col, bool left, bool right) {
  row = ClampInt(row, 1, kRows);
  col = ClampInt(col, 1, kCols);
  const MouseReport report{(col - 1) * 8, (row - 1) * 8, left, right};
  if (!g_button_change_unread && g_pending_reports.empty()) {
    ApplyReport(report);
  } else if (g_pending_reports.size() < kMaxPendingReports) {
    g_pending_reports.push_back(report);
  } else {
    g_pending_reports.back() = report;  // a flood of reports keeps its last state
  }
}

MouseState& DriverMouseState() {
  return g_mouse;
}

MouseReading TakeMouseReading() {
  const MouseReading reading{g_mouse.x, g_mouse.y, g_mouse.left, g_mouse.right};
  AdvanceAfterRead();
  g_last_reading = reading;
  return reading;
}

MouseReading LastMouseReading() {
  return g_last_reading;
}

void SetLastMouseReading(const MouseReading& reading) {
  g_last_reading = reading;
}

void InjectKey(std::string_view key) {
  QueueKey(key);
}

void SetMouseDriverPresent(bool present) {
  g_mouse.present = present;
}

void InjectMouse(int row, int col, bool left, bool right) {
  ReportMouse(row, col, left, right);
}

void ResetInput() {
  g_keys.clear();
  g_pending_reports.clear();
  g_button_change_unread = false;
  g_last_reading = MouseReading{};
  const bool present = g_mouse.present;
  g_mouse = MouseState{};
  g_mouse.present = present;
}

}  // namespace platform
