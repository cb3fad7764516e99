#pragma once
// The toolkit's buttons: a table of numbered controls, each belonging to the window that was
// current when it was opened. Positions count from the window's first interior cell.
//
// Kinds and their states:
//   1 push button: "< caption >" on row `top` from column `left`; states 1 normal, 2 marked as
//     the default (arrows in the highlight colour), 3 pressed.
//   2 check box: "[ ] caption" (state 1) or "[X] caption" (state 2) on row `top` from `left`.
//   4 click area: nothing drawn; rows top..bottom, columns left..right answer the mouse.
//   6 vertical scroll bar in column `left`, rows top..bottom: an up arrow on `top`, a down
//     arrow on `bottom` and a track of (bottom - top - 1) positions between; the state is the
//     track position of the thumb (1 to the length).
// Numbers run from 1 to the button count given to InitWindows; a number outside that range, or
// a button opened with no window open, is "Illegal function call" on the fatal path. Operations
// on a button that is not open do nothing (a length or state of 0).
#include <string>

enum ButtonKind {
  kButtonPush = 1,
  kButtonCheckBox = 2,
  kButtonArea = 4,
  kButtonScrollBar = 6,
};

enum CheckBoxState {
  kCheckBoxClear = 1,
  kCheckBoxMarked = 2,
};

// Opens (or reopens) button `number` in the current window and draws it.
void OpenButton(int number, int state, const std::string& caption, int top, int left, int bottom,
                int right, int kind);
// Sets the state and draws the button again (a scroll bar's thumb is kept on its track).
void SetButtonState(int number, int state);
int ButtonState(int number);
// Flips a check box (or a push button) between states 1 and 2 and draws it.
void ToggleButton(int number);
// Blanks what the button showed, in its window's text colours, and frees the number.
void CloseButton(int number);
// The number of track positions of a scroll bar (0 for any other button).
int GetScrollBarLength(int number);
