#pragma once
// Boxes and blanking inside the current window. Rows and columns count from the window's first
// interior cell (row 1, column 1); cells outside the interior are left alone.

enum BoxStyle {
  kBoxSingle = 0,  // single-line box
  kBoxDouble = 1,  // double-line box
};

// A box whose corners lie on (top, left) and (bottom, right), in the window's frame colours.
// Without an open window: "Illegal function call" on the fatal path.
void DrawWindowBox(int top, int left, int bottom, int right, int style);

// Scrolls the rectangle up by `lines` rows (down for a negative count); the rows freed are
// blanks in the window's text foreground on background `colour` (0-7). A count of 0, or one as
// large as the rectangle, blanks all of it. Without an open window: "Illegal function call".
void ScrollArea(int top, int left, int bottom, int right, int lines, int colour);
