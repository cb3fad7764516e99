#pragma once
// Push buttons: a caption drawn as "< " + caption + " >" on one row of a window. Positions are
// inside the window, counted from its first interior cell (row 1, column 1).
#include <string_view>

enum PushButtonState {
  kPushNormal = 1,   // everything in the window's text colours
  kPushDefault = 2,  // marked as the default: the arrows in the window's highlight colour
  kPushPressed = 3,  // held down: the whole button in reversed text colours
};

// Cells a push button takes: the caption and its four marks.
int PushButtonWidth(std::string_view caption);

// Draws the button of window w whose "<" sits on interior row `row`, column `col`.
// Cells outside the window's interior are left alone.
void DrawPushButton(int w, int row, int col, std::string_view caption, int state);

// True when the screen cell (screen_row, screen_col) lies on that button.
bool IsOnPushButton(int w, int row, int col, std::string_view caption, int screen_row,
                    int screen_col);
