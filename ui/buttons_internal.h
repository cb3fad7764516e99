#pragma once
// Inside the toolkit: what the event loop needs of the buttons (buttons.cpp).
#include "ui/toolkit_state.h"

// The open button numbered `number`, or nullptr.
const Button* FindButton(int number);
// The open button of window w under screen cell (row, col), or 0.
int ButtonAt(int w, int row, int col);
// Draws a push button of the table in another state without keeping it (3 while held down).
void DrawButtonAs(int number, int state);
// Marks the check box of window w numbered `focus` as having the keyboard, and no other.
void MarkCheckBoxFocus(int w, int focus);
