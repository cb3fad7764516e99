/*
 * Draws frames and moves or blanks rectangles of cells in the current window. Both entry points
 * look the window up first and ignore a rectangle whose corners are reversed. They then write cell
 * by cell through PutCellInWindow, with the mouse pointer hidden until the last cell is done.
 */
#include "ui/boxes.h"

#include <cstdint>
#include <string>

#include "platform/host/fatal.h"
#include "platform/terminal/screen.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
constexpr BoxChars kSingleBox{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr BoxChars kDoubleBox{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// The pointer is dereferenced straight after the check, so this relies on Fatal not returning.
const Window& CurrentOrFatal(const char* what) {
  const Window* win = FindWindow(CurrentWindow());
  if (win == nullptr)
    platform::Fatal("Illegal function call", std::string(what) + ": no window is open");
  return *win;
}

// Window rows and columns start at 1, so row 1 is win.top itself: with win.top at 5, row 3 reads
// screen row 7.
platform::Cell GetInside(const Window& win, int row, int col) {
  return platform::GetCell(win.top + row - 1, win.left + col - 1);
}

}  // namespace

void DrawWindowBox(int top, int left, int bottom, int right, int style) {
  const Window& win = CurrentOrFatal("DrawWindowBox");
  if (top > bottom || left > right) return;
  const BoxChars& b = style == kBoxDouble ? kDoubleBox : kSingleBox;
  const uint8_t attr = platform::AttributeOf(win.win_fg, win.win_bg);
  HideMousePointer();
  for (int c = left + 1; c < right; ++c) {
    PutCellInWindow(win, top, c, {b.horizontal, attr});
    PutCellInWindow(win, bottom, c, {b.horizontal, attr});
  }
  for (int r = top + 1; r < bottom; ++r) {
    PutCellInWindow(win, r, left, {b.vertical, attr});
    PutCellInWindow(win, r, right, {b.vertical, attr});
  }
  // The corners come last because the loops above leave them out: from left 2 to right 6 the
  // horizontal edge covers only columns 3 to 5.
  PutCellInWindow(win, top, left, {b.top_left, attr});
  PutCellInWindow(win, top, right, {b.top_right, attr});
  PutCellInWindow(win, bottom, left, {b.bottom_left, attr});
  PutCellInWindow(win, bottom, right, {b.bottom_right, attr});
  ShowMousePointer();
}

void ScrollArea(int top, int left, int bottom, int right, int lines, int colour) {
  const Window& win = CurrentOrFatal("ScrollArea");
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  // Once lines equals the height, no row has a source row left in the rectangle, so every cell
  // becomes blank. In a rectangle of 5 rows, counts of 0, 5 and -7 all turn into 5.
  if (lines == 0 || lines >= height || -lines >= height) lines = height;
  const platform::Cell blank{' ', platform::AttributeOf(win.text_fg, colour & 7)};
  HideMousePointer();
  if (lines > 0) {
    // Going from the top down reads row r + lines before the loop overwrites it.
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        PutCellInWindow(win, r, c, r + lines <= bottom ? GetInside(win, r + lines, c) : blank);
  } else {
    // Here lines is negative and the source lies above, so the order is reversed. With rows 1 to 5
    // and lines -2, row 5 takes row 3, row 3 takes row 1, and rows 2 and 1 become blank.
    for (int r = bottom; r >= top; --r)
      for (int c = left; c <= right; ++c)
        PutCellInWindow(win, r, c, r + lines >= top ? GetInside(win, r + lines, c) : blank);
  }
  ShowMousePointer();
}
