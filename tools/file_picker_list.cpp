// The file picker's list: drawing in the long and the three-column layouts, and the moves of
// the selection.
#include "platform/terminal/screen.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "ui/boxes.h"
#include "ui/buttons.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace picker {
namespace {

const uint8_t kNormal = platform::AttributeOf(0, 7);    // black on light grey
const uint8_t kSelected = platform::AttributeOf(7, 0);  // light grey on black

// Row and column count from 1 inside the window, hence the - 1 in both sums.
void PutText(const Window& win, int row, int col, const std::string& text, uint8_t attr) {
  const int screen_row = win.top + row - 1;
  int c = win.left + col - 1;
  for (unsigned char ch : text) platform::PutCell(screen_row, c++, platform::Cell{ch, attr});
}

// Rows in use: the line count, at most 12.
int RowsInUse(const State& s) {
  return s.last_row - kFirstListRow + 1;
}

void DrawLong(const State& s, const Window& win) {
  for (int r = kFirstListRow; r <= s.last_row; ++r) {
    const int line = r + s.selection - s.cursor_row;
    PutText(win, r, kListLeft, " " + s.lines[line] + " ", r == s.cursor_row ? kSelected : kNormal);
  }
}

// Lines run down the columns from the top index.
void DrawColumns(const State& s, const Window& win) {
  const int rows = RowsInUse(s);
  for (int c = 1; c <= kColumns; ++c) {
    for (int r = kFirstListRow; r <= s.last_row; ++r) {
      const int line = s.top + (c - 1) * rows + (r - kFirstListRow);
      const std::string cell = line <= s.count ? " " + s.lines[line].substr(0, 12) + " "
                                               : std::string(kColumnWidth, ' ');
      const bool selected = r == s.cursor_row && c == s.cursor_col;
      PutText(win, r, kListLeft + (c - 1) * kColumnWidth, cell, selected ? kSelected : kNormal);
    }
  }
}

}  // namespace

void RedrawList(State& s) {
  if (s.last_drawn == 0) {
    ScrollArea(kFirstListRow, kListLeft, kFirstListRow + kListRows - 1, kListRight, kListRows, 7);
    s.selection = 1;
    s.cursor_row = kFirstListRow;
    s.cursor_col = 1;
    s.top = 1;
  }
  if (s.focus != kList || s.selection == s.last_drawn) return;
  const Window* win = FindWindow(s.window);
  HideMousePointer();
  if (TheFilePickerOptions().long_layout)
    DrawLong(s, *win);
  else
    DrawColumns(s, *win);
  ShowMousePointer();
  if (s.count > kListRows)
    SetButtonState(kScrollBar, s.bar_length * s.selection / (s.count + 1) + 1);
  s.last_drawn = s.selection;
}

void MoveUp(State& s) {
  if (s.selection <= 1) return;
  --s.selection;
  if (TheFilePickerOptions().long_layout) {
    if (s.cursor_row > kFirstListRow) --s.cursor_row;  // else the lines scroll down under it
    return;
  }
  // Leaving the top row goes to the foot of the column before; in the first column the cursor
  // stays and the whole view shifts by one line.
  if (--s.cursor_row >= kFirstListRow) return;
  if (s.cursor_col > 1) {
    --s.cursor_col;
    s.cursor_row = s.last_row;
  } else {
    s.cursor_row = kFirstListRow;
    if (s.top > 1) --s.top;
  }
}

void MoveDown(State& s) {
  if (s.selection >= s.count) return;
  ++s.selection;
  if (TheFilePickerOptions().long_layout) {
    if (s.cursor_row < s.last_row) ++s.cursor_row;
    return;
  }
  if (++s.cursor_row <= s.last_row) return;
  if (s.cursor_col < kColumns) {
    ++s.cursor_col;
    s.cursor_row = kFirstListRow;
  } else {
    s.cursor_row = s.last_row;
    // At top = count - 35 the last of the 36 cells holds the last line, so the view goes no
    // further: 50 lines stop at top 15.
    if (s.top != s.count - (kColumns * kListRows - 1)) ++s.top;
  }
}

// Single steps let each move apply its own column changes and scrolling, and a delta beyond either
// end stops there.
void MoveBy(State& s, int delta) {
  for (; delta < 0; ++delta) MoveUp(s);
  for (; delta > 0; --delta) MoveDown(s);
}

}  // namespace picker
