/*
 * Keeps the numbered controls in the toolkit's shared table, draws them and finds the one under
 * the mouse. Functions that open, change or close a control pass its number through Checked, which
 * is fatal outside the table, while OpenOne quietly yields nullptr for a control that is closed or
 * has lost its window. A change is stored in the table first and then drawn. The event loop uses
 * the lookup, hit test and temporary drawing at the end.
 */
#include "ui/buttons.h"

#include <vector>

#include "platform/host/fatal.h"
#include "platform/terminal/screen.h"
#include "ui/buttons_internal.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/toolkit_state.h"
#include "ui/windows.h"

namespace {

constexpr uint8_t kArrowUp = 0x18, kArrowDown = 0x19, kTrack = 0xB0, kThumb = 0xDB;

std::vector<Button>& Buttons() {
  return TheToolkit().buttons;
}

// Entry 0 of the table is not a valid number, so a table of 11 entries accepts 1 to 10. Whether
// the button is open is not looked at here.
Button& Checked(int number, const char* what) {
  if (number < 1 || number >= static_cast<int>(Buttons().size()))
    platform::Fatal("Illegal function call",
                    std::string(what) + ": button " + std::to_string(number) + " does not exist");
  return Buttons()[number];
}

// A button whose window can no longer be found counts as closed even though its in_use flag is
// still set, so callers may use the window of a non-null result.
Button* OpenOne(int number) {
  if (number < 1 || number >= static_cast<int>(Buttons().size())) return nullptr;
  Button& b = Buttons()[number];
  return b.in_use && FindWindow(b.window) != nullptr ? &b : nullptr;
}

// The two arrow rows are not part of the track: a bar on rows 3 to 10 has 10 - 3 - 1 = 6
// positions, on rows 4 to 9. Arrows on the same row or on adjacent rows leave a length of 0.
int TrackLength(const Button& b) {
  const int length = b.bottom - b.top - 1;
  return length < 0 ? 0 : length;
}

// The 4 extra cells are the two brackets, the mark between them and the space before the caption,
// so a caption of 5 characters takes 9 cells. DrawCheckBox builds its string to the same width.
int CheckBoxWidth(const Button& b) {
  return static_cast<int>(b.caption.size()) + 4;
}

void DrawCheckBox(const Window& win, const Button& b) {
  const uint8_t text = platform::AttributeOf(win.text_fg, win.text_bg);
  const uint8_t bracket = b.focus_mark ? platform::AttributeOf(win.highlight, win.text_bg) : text;
  const std::string shown =
      std::string("[") + (b.state == kCheckBoxMarked ? 'X' : ' ') + "] " + b.caption;
  // Only characters 0 and 2, the brackets, take the focus colour; the mark and the caption keep
  // the text colours.
  for (size_t i = 0; i < shown.size(); ++i)
    PutCellInWindow(win, b.top, b.left + static_cast<int>(i),
                    {static_cast<uint8_t>(shown[i]), i == 0 || i == 2 ? bracket : text});
}

void DrawScrollBar(const Window& win, const Button& b) {
  const uint8_t attr = platform::AttributeOf(win.text_fg, win.text_bg);
  PutCellInWindow(win, b.top, b.left, {kArrowUp, attr});
  for (int p = 1; p <= TrackLength(b); ++p)
    PutCellInWindow(win, b.top + p, b.left, {p == b.state ? kThumb : kTrack, attr});
  // On a bar of a single row the down arrow would overwrite the up arrow, so it is left out.
  if (b.bottom > b.top) PutCellInWindow(win, b.bottom, b.left, {kArrowDown, attr});
}

// The state argument matters to push buttons only; check boxes and scroll bars are drawn from the
// stored b.state. Click areas end in the default case and draw nothing.
void Draw(const Button& b, int state) {
  const Window* win = FindWindow(b.window);
  if (win == nullptr) return;
  HideMousePointer();
  switch (b.kind) {
    case kButtonPush:
      DrawPushButton(b.window, b.top, b.left, b.caption, state);
      break;
    case kButtonCheckBox:
      DrawCheckBox(*win, b);
      break;
    case kButtonScrollBar:
      DrawScrollBar(*win, b);
      break;
    default:
      break;
  }
  ShowMousePointer();
}

// The cells the button answers the mouse on, in window coordinates.
void HitRectangle(const Button& b, int& top, int& left, int& bottom, int& right) {
  // Push buttons and check boxes occupy one row and get their width from the caption, so the
  // bottom and right given to OpenButton count only for the other kinds.
  top = b.top;
  left = b.left;
  bottom = b.top;
  switch (b.kind) {
    case kButtonPush:
      right = b.left + PushButtonWidth(b.caption) - 1;
      break;
    case kButtonCheckBox:
      right = b.left + CheckBoxWidth(b) - 1;
      break;
    default:
      bottom = b.bottom;
      right = b.right;
      break;
  }
}

// With a track of 6 positions a state of 9 becomes 6 and a state of 0 becomes 1. Other kinds keep
// whatever state they are given.
int ClampedState(const Button& b, int state) {
  if (b.kind != kButtonScrollBar) return state;
  const int length = TrackLength(b);
  if (state < 1) return 1;
  return state > length ? length : state;
}

}  // namespace

void OpenButton(int number, int state, const std::string& caption, int top, int left, int bottom,
                int right, int kind) {
  Button& b = Checked(number, "OpenButton");
  const int w = CurrentWindow();
  if (w == 0)
    platform::Fatal("Illegal function call",
                    "OpenButton: button " + std::to_string(number) + " needs an open window");
  // Clearing the entry first keeps a reopened number from inheriting anything, such as the focus
  // mark of an earlier check box.
  b = Button{};
  b.in_use = true;
  b.window = w;
  b.kind = kind;
  b.caption = caption;
  b.top = top;
  b.left = left;
  b.bottom = bottom;
  b.right = right;
  // The clamp reads kind, top and bottom, so it has to follow their assignment.
  b.state = ClampedState(b, state);
  Draw(b, b.state);
}

void SetButtonState(int number, int state) {
  // Called for its range check alone; a number in range that is not open is then ignored below.
  Checked(number, "SetButtonState");
  Button* b = OpenOne(number);
  if (b == nullptr) return;
  b->state = ClampedState(*b, state);
  Draw(*b, b->state);
}

int ButtonState(int number) {
  const Button* b = OpenOne(number);
  return b == nullptr ? 0 : b->state;
}

void ToggleButton(int number) {
  Checked(number, "ToggleButton");
  Button* b = OpenOne(number);
  if (b == nullptr || b->kind == kButtonScrollBar || b->kind == kButtonArea) return;
  // State 2 goes back to 1; any other value becomes 2.
  b->state = b->state == 2 ? 1 : 2;
  Draw(*b, b->state);
}

void CloseButton(int number) {
  // The blanked cells come from HitRectangle, so they match what was drawn. A click area drew
  // nothing, so the cells under it are left alone. The entry is cleared even when the window is
  // already gone.
  Button& b = Checked(number, "CloseButton");
  if (const Window* win = FindWindow(b.window);
      b.in_use && win != nullptr && b.kind != kButtonArea) {
    int top, left, bottom, right;
    HitRectangle(b, top, left, bottom, right);
    const platform::Cell blank{' ', platform::AttributeOf(win->text_fg, win->text_bg)};
    HideMousePointer();
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c) PutCellInWindow(*win, r, c, blank);
    ShowMousePointer();
  }
  b = Button{};
}

int GetScrollBarLength(int number) {
  Checked(number, "GetScrollBarLength");
  const Button* b = OpenOne(number);
  return b == nullptr || b->kind != kButtonScrollBar ? 0 : TrackLength(*b);
}

const Button* FindButton(int number) {
  return OpenOne(number);
}

int ButtonAt(int w, int row, int col) {
  const Window* win = FindWindow(w);
  if (win == nullptr) return 0;
  // Turns screen cells into window cells: with win->top at 5, screen row 7 is window row 3.
  const int r = row - win->top + 1, c = col - win->left + 1;
  const std::vector<Button>& buttons = Buttons();
  for (int n = 1; n < static_cast<int>(buttons.size()); ++n) {
    const Button& b = buttons[n];
    if (!b.in_use || b.window != w) continue;
    int top, left, bottom, right;
    HitRectangle(b, top, left, bottom, right);
    // The search runs upwards, so where buttons overlap the lowest number wins.
    if (r >= top && r <= bottom && c >= left && c <= right) return n;
  }
  return 0;
}

// The table keeps its own state, so a later call with ButtonState(number) brings the normal look
// back.
void DrawButtonAs(int number, int state) {
  if (const Button* b = OpenOne(number)) Draw(*b, state);
}

void MarkCheckBoxFocus(int w, int focus) {
  std::vector<Button>& buttons = Buttons();
  for (int n = 1; n < static_cast<int>(buttons.size()); ++n) {
    Button& b = buttons[n];
    if (!b.in_use || b.window != w || b.kind != kButtonCheckBox) continue;
    const bool mark = n == focus;
    // Only check boxes whose mark changes are redrawn. A focus of 0, or the number of another kind
    // of button, clears the mark from the window's check boxes.
    if (b.focus_mark == mark) continue;
    b.focus_mark = mark;
    Draw(b, b.state);
  }
}
