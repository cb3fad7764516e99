/*
 * Opens, draws, prints into and closes text windows by writing cells straight to the screen.
 * InitWindows must size the tables first. OpenWindow saves the cells it is about to cover, draws
 * the window and pushes its number on the shared stack, whose last entry is the window that
 * printing and separators work on. CloseWindow puts the saved cells back, frees the window's
 * controls and takes its number off the stack. Other ui code reads window records through
 * FindWindow.
 */
#include "ui/windows.h"

#include <string>

#include "platform/host/fatal.h"
#include "ui/mouse.h"
#include "ui/toolkit_state.h"

using platform::Cell;

namespace {

struct FrameChars {
  uint8_t top_left, horizontal, top_right, vertical, bottom_left, bottom_right, tee_left, tee_right;
};
constexpr FrameChars kSingle{0xDA, 0xC4, 0xBF, 0xB3, 0xC0, 0xD9, 0xC3, 0xB4};
constexpr FrameChars kDouble{0xC9, 0xCD, 0xBB, 0xBA, 0xC8, 0xBC, 0xC7, 0xB6};
constexpr uint8_t kShadowAttribute = 0x08;
constexpr int kCloseBoxWidth = 3;  // "[■]" on the top border, from the first interior column

bool HasFrame(int style) {
  return style != kBorderNone;
}
bool HasShadow(int style) {
  return style == kBorderSingleShadow || style == kBorderDoubleShadow;
}
// Styles other than the two double ones get the single set, even kBorderNone, so callers test
// HasFrame before drawing a frame.
const FrameChars& CharsOf(int style) {
  return (style == kBorderDoubleShadow || style == kBorderDouble) ? kDouble : kSingle;
}

// Checks only that the number lies in the table, not that the window is open; OpenWindow and
// CloseWindow test in_use themselves, each in its own way.
Window& Checked(int w, const char* what) {
  Toolkit& kit = TheToolkit();
  if (!kit.initialised || w < 1 || w >= static_cast<int>(kit.windows.size()))
    platform::Fatal("Illegal function call",
                    std::string(what) + ": window " + std::to_string(w) + " does not exist");
  return kit.windows[w];
}

// Must run before anything of the window is drawn. With interior rows 5 to 8, columns 10 to 20 and
// a shadowed frame, it saves rows 4 to 10 and columns 9 to 23, row by row; CloseWindow reads them
// back in that order.
void SaveUnder(Window& win) {
  const int extra = HasFrame(win.border_style) ? 1 : 0;
  win.save_top = win.top - extra;
  win.save_left = win.left - extra;
  win.save_bottom = win.bottom + extra + (HasShadow(win.border_style) ? 1 : 0);
  win.save_right = win.right + extra + (HasShadow(win.border_style) ? 2 : 0);
  win.saved.clear();
  for (int r = win.save_top; r <= win.save_bottom; ++r)
    for (int c = win.save_left; c <= win.save_right; ++c)
      win.saved.push_back(platform::GetCell(r, c));
}

void DrawFrame(const Window& win) {
  if (!HasFrame(win.border_style)) return;
  const FrameChars& f = CharsOf(win.border_style);
  const uint8_t attr = platform::AttributeOf(win.win_fg, win.win_bg);
  const int top = win.top - 1, bottom = win.bottom + 1, left = win.left - 1, right = win.right + 1;
  platform::PutCell(top, left, Cell{f.top_left, attr});
  platform::PutCell(top, right, Cell{f.top_right, attr});
  platform::PutCell(bottom, left, Cell{f.bottom_left, attr});
  platform::PutCell(bottom, right, Cell{f.bottom_right, attr});
  for (int c = win.left; c <= win.right; ++c) {
    platform::PutCell(top, c, Cell{f.horizontal, attr});
    platform::PutCell(bottom, c, Cell{f.horizontal, attr});
  }
  for (int r = win.top; r <= win.bottom; ++r) {
    platform::PutCell(r, left, Cell{f.vertical, attr});
    platform::PutCell(r, right, Cell{f.vertical, attr});
  }
  const int width = win.right - win.left + 1;
  if (!win.title.empty()) {
    std::string shown = " " + win.title + " ";
    // A closable window keeps its close box clear of the title.
    const int room = win.closable ? width - 8 : width;
    // The title is cut together with its padding spaces. In a closable window 20 columns wide the
    // room is 12, so a 14-character title, 16 with its spaces, loses its last 4 characters. A
    // width below 8 makes the room negative, which counts as none.
    if (static_cast<int>(shown.size()) > room) shown.resize(room < 0 ? 0 : room);
    int c = CentredColumn(win.left, width, static_cast<int>(shown.size()));
    for (unsigned char ch : shown) platform::PutCell(top, c++, Cell{ch, attr});
  }
  // Drawn after the top border, whose first three interior cells it replaces. IsOnCloseBox repeats
  // the width test, so a box too narrow to be drawn can't be hit.
  if (win.closable && width >= kCloseBoxWidth) {
    const uint8_t box[kCloseBoxWidth] = {'[', 0xFE, ']'};
    for (int i = 0; i < kCloseBoxWidth; ++i)
      platform::PutCell(top, win.left + i, Cell{box[i], attr});
  }
}

// The shadow darkens what lies under it: the characters stay, the attribute becomes 08h.
void DrawShadow(const Window& win) {
  if (!HasShadow(win.border_style)) return;
  const int top = win.top - 1, bottom = win.bottom + 1, left = win.left - 1, right = win.right + 1;
  // Two columns to the right, starting one row below the frame's top; the row beneath starts two
  // columns in and includes the corner. For a frame on rows 4 to 9 and columns 9 to 21 that is
  // rows 5 to 9 in columns 22 and 23, then row 10 from column 11 to 23.
  for (int r = top + 1; r <= bottom; ++r)
    for (int c = right + 1; c <= right + 2; ++c) {
      Cell cell = platform::GetCell(r, c);
      cell.attr = kShadowAttribute;
      platform::PutCell(r, c, cell);
    }
  for (int c = left + 2; c <= right + 2; ++c) {
    Cell cell = platform::GetCell(bottom + 1, c);
    cell.attr = kShadowAttribute;
    platform::PutCell(bottom + 1, c, cell);
  }
}

void ClearInteriorRow(const Window& win, int screen_row) {
  const Cell blank{' ', platform::AttributeOf(win.text_fg, win.text_bg)};
  for (int c = win.left; c <= win.right; ++c) platform::PutCell(screen_row, c, blank);
}

}  // namespace

// Leaves the mouse pointer alone, so hiding it around a run of calls is up to the caller.
void PutCellInWindow(const Window& win, int row, int col, platform::Cell cell) {
  const int r = win.top + row - 1, c = win.left + col - 1;
  if (r < win.top || r > win.bottom || c < win.left || c > win.right) return;
  platform::PutCell(r, c, cell);
}

// With left 10, width 10 and n 5 the result is 10 + 5 - 2 = 13, leaving three cells free before
// the text and two after. The text stays inside the span as long as n is not above width.
int CentredColumn(int left, int width, int n) {
  return left + width / 2 - n / 2;
}

// Windows still open are dropped without restoring the screen, and pointers obtained from
// FindWindow must not be used afterwards.
void InitWindows(int windows, int menus, int menu_items, int buttons, int edit_fields) {
  SizeToolkitTables(windows, menus, menu_items, buttons, edit_fields);
}

int NextFreeWindow() {
  const Toolkit& kit = TheToolkit();
  for (size_t w = 1; w < kit.windows.size(); ++w)
    if (!kit.windows[w].in_use) return static_cast<int>(w);
  return 0;
}

int FreeWindowCount() {
  const Toolkit& kit = TheToolkit();
  int free = 0;
  for (size_t w = 1; w < kit.windows.size(); ++w)
    if (!kit.windows[w].in_use) ++free;
  return free;
}

void OpenWindow(int w, int top, int left, int bottom, int right, int text_fg, int text_bg,
                int win_fg, int win_bg, int highlight, bool movable, bool closable, bool resizable,
                bool modal, int border_style, std::string_view title) {
  Window& win = Checked(w, "OpenWindow");
  if (win.in_use)
    platform::Fatal("Illegal function call",
                    "OpenWindow: window " + std::to_string(w) + " is already open");
  // The frame has to fit on the screen as well as the interior; the shadow is not counted.
  const int extra = border_style == kBorderNone ? 0 : 1;
  if (top - extra < 1 || left - extra < 1 || bottom + extra > platform::kRows ||
      right + extra > platform::kCols || top > bottom || left > right)
    platform::Fatal("Illegal function call",
                    "OpenWindow: window " + std::to_string(w) + " does not fit on the screen");
  win = Window{};
  win.in_use = true;
  win.top = top;
  win.left = left;
  win.bottom = bottom;
  win.right = right;
  win.text_fg = text_fg;
  win.text_bg = text_bg;
  win.win_fg = win_fg;
  win.win_bg = win_bg;
  win.highlight = highlight;
  win.movable = movable;
  win.closable = closable;
  win.resizable = resizable;
  win.modal = modal;
  win.border_style = border_style;
  win.title = std::string(title);
  win.print_row = 1;

  HideMousePointer();
  // The order matters: the save must see the untouched screen, because the shadow and the frame
  // both change cells inside the saved rectangle.
  SaveUnder(win);
  DrawShadow(win);
  DrawFrame(win);
  for (int r = top; r <= bottom; ++r) ClearInteriorRow(win, r);
  ShowMousePointer();
  TheToolkit().window_stack.push_back(w);
}

void CloseWindow(int w) {
  Window& win = Checked(w, "CloseWindow");
  // Closing a window that isn't open does nothing, but a number outside the table is fatal.
  if (!win.in_use) return;
  HideMousePointer();
  size_t i = 0;
  // The cells return as they were when w was opened. Overlapping windows therefore have to be
  // closed in reverse order of opening, or old contents are painted over a window that is still
  // open.
  for (int r = win.save_top; r <= win.save_bottom; ++r)
    for (int c = win.save_left; c <= win.save_right; ++c) platform::PutCell(r, c, win.saved[i++]);
  ShowMousePointer();
  FreeControlsOfWindow(w);
  win = Window{};
  auto& stack = TheToolkit().window_stack;
  for (auto it = stack.begin(); it != stack.end(); ++it)
    if (*it == w) {
      // The window need not be the topmost, hence the search. OpenWindow refuses an open window,
      // so a number is on the stack at most once, and the loop must stop here because erase
      // invalidates the iterator.
      stack.erase(it);
      break;
    }
}

bool IsOnCloseBox(int w, int row, int col) {
  const Window* win = FindWindow(w);
  if (win == nullptr || !win->closable || !HasFrame(win->border_style)) return false;
  if (win->right - win->left + 1 < kCloseBoxWidth) return false;
  return row == win->top - 1 && col >= win->left && col < win->left + kCloseBoxWidth;
}

int CurrentWindow() {
  const std::vector<int>& stack = TheToolkit().window_stack;
  return stack.empty() ? 0 : stack.back();
}

// The pointer leads into the table itself, so it shows later changes; once the window is closed it
// points to a blank record. Before InitWindows the table is empty and the result is null for any
// number.
const Window* FindWindow(int w) {
  const Toolkit& kit = TheToolkit();
  if (w < 1 || w >= static_cast<int>(kit.windows.size())) return nullptr;
  const Window& win = kit.windows[w];
  return win.in_use ? &win : nullptr;
}

int WindowWidth(int w) {
  const Window* win = FindWindow(w);
  return win == nullptr ? 0 : win->right - win->left + 1;
}

void PrintInWindow(int mode, std::string_view text) {
  const int w = CurrentWindow();
  if (w == 0) platform::Fatal("Illegal function call", "PrintInWindow: no window is open");
  Window& win = TheToolkit().windows[w];
  const int height = win.bottom - win.top + 1;
  const int width = win.right - win.left + 1;
  // Scrolling waits until a line needs the room, so a full window keeps its first line until the
  // next print. With height 3, the fourth print finds print_row at 4, copies rows 2 and 3 to rows
  // 1 and 2, and writes on row 3.
  if (win.print_row > height) {
    // Past the last row: the interior scrolls up by one line.
    for (int r = win.top; r < win.bottom; ++r)
      for (int c = win.left; c <= win.right; ++c)
        platform::PutCell(r, c, platform::GetCell(r + 1, c));
    win.print_row = height;
  }
  const int row = win.top + win.print_row - 1;
  if (text.size() > static_cast<size_t>(width)) text = text.substr(0, width);
  const int n = static_cast<int>(text.size());
  // A mode other than kPrintCentred prints from the left edge.
  const int col = mode == kPrintCentred ? CentredColumn(win.left, width, n) : win.left;
  HideMousePointer();
  // After a scroll this row still holds the previous line, which a shorter text would not cover.
  ClearInteriorRow(win, row);
  const uint8_t attr = platform::AttributeOf(win.text_fg, win.text_bg);
  int c = col;
  for (unsigned char ch : text) platform::PutCell(row, c++, Cell{ch, attr});
  ShowMousePointer();
  ++win.print_row;
}

// The row is used as given, so it must lie between 1 and the interior height. The print line
// doesn't move: a later PrintInWindow that reaches this row clears the separator.
void DrawWindowSeparator(int row) {
  const int w = CurrentWindow();
  if (w == 0) platform::Fatal("Illegal function call", "DrawWindowSeparator: no window is open");
  const Window& win = TheToolkit().windows[w];
  const int screen_row = win.top + row - 1;
  const FrameChars& f = CharsOf(win.border_style);
  const uint8_t attr = platform::AttributeOf(win.win_fg, win.win_bg);
  HideMousePointer();
  if (HasFrame(win.border_style)) {
    platform::PutCell(screen_row, win.left - 1, Cell{f.tee_left, attr});
    platform::PutCell(screen_row, win.right + 1, Cell{f.tee_right, attr});
  }
  for (int c = win.left; c <= win.right; ++c) platform::PutCell(screen_row, c, Cell{0xC4, attr});
  ShowMousePointer();
}
