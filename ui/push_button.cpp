/*
 * Draws push buttons into a window and tests whether a screen cell falls on one. Nothing is
 * remembered between calls: both work out the cells afresh from the window's interior, so the hit
 * test matches the drawing only when given the same window, position and caption.
 */
#include "ui/push_button.h"

#include <string>

#include "platform/terminal/screen.h"
#include "ui/mouse.h"
#include "ui/windows.h"

int PushButtonWidth(std::string_view caption) {
  return static_cast<int>(caption.size()) + 4;
}

void DrawPushButton(int w, int row, int col, std::string_view caption, int state) {
  const Window* win = FindWindow(w);
  if (win == nullptr) return;
  const std::string shown = "< " + std::string(caption) + " >";
  const uint8_t text = platform::AttributeOf(win->text_fg, win->text_bg);
  const uint8_t arrow =
      state == kPushDefault ? platform::AttributeOf(win->highlight, win->text_bg) : text;
  // Reversed: the background colour becomes the foreground and the other way round.
  const uint8_t pressed = platform::AttributeOf(win->text_bg, win->text_fg & 7);
  const int screen_row = win->top + row - 1;
  // Leaving here, before the pointer is hidden, keeps the driver's hide count balanced.
  if (screen_row < win->top || screen_row > win->bottom) return;
  HideMousePointer();
  int c = win->left + col - 1;
  for (size_t i = 0; i < shown.size(); ++i, ++c) {
    // A clipped cell still advances i and c, so the visible part of the caption stays in its
    // place.
    if (c < win->left || c > win->right) continue;
    const bool is_arrow = i == 0 || i + 1 == shown.size();
    const uint8_t attr = state == kPushPressed ? pressed : (is_arrow ? arrow : text);
    platform::PutCell(screen_row, c, platform::Cell{static_cast<uint8_t>(shown[i]), attr});
  }
  ShowMousePointer();
}

bool IsOnPushButton(int w, int row, int col, std::string_view caption, int screen_row,
                    int screen_col) {
  const Window* win = FindWindow(w);
  if (win == nullptr) return false;
  const int first = win->left + col - 1;
  return screen_row == win->top + row - 1 && screen_col >= first &&
         screen_col < first + PushButtonWidth(caption);
}
