#pragma once
// One-line edit fields: a table of numbered fields, each belonging to the window that was
// current when it was opened. Positions count from the window's first interior cell.
//
// A field shows `width` columns of its text from (row, col) in its own colours. Its text is the
// given text up to the first zero byte, if any; it is kept whole even when it is longer than
// the maximum length, which only limits what typing adds. While the field is being edited
// (RunWindowEvents with its number) its caret shows as a cell in reversed colours, and the
// editing keys change it: Left, Right, Home, End, Backspace, Delete and printable characters
// (inserted at the caret while the text is shorter than the maximum). The view scrolls
// sideways to keep the caret in sight.
// Numbers run from 1 to the edit-field count given to InitWindows; a number outside that range,
// or a field opened with no window open, is "Illegal function call" on the fatal path.
#include <string>

// Opens (or reopens) field `number` in the current window on text, caret after the last
// character, and draws it.
void OpenEditField(int number, const std::string& text, int row, int col, int fg, int bg, int width,
                   int max_length);
// The field's text ("" when the field is not open).
std::string GetEditFieldText(int number);
// Blanks the field in its window's text colours and frees the number.
void CloseEditField(int number);
