#pragma once
// Inside the toolkit: what the event loop needs of the edit fields (edit_field.cpp).
#include <string>

// True when the key is one of the editing keys; the field then has taken it.
bool EditFieldKey(int number, const std::string& key);
// The open field of window w under screen cell (row, col), or 0.
int EditFieldAt(int w, int row, int col);
// Puts the caret of a field on the character under screen column col (or after the text).
void PlaceEditFieldCaret(int number, int col);
// Shows the caret of field `editing` of window w and no other caret of that window.
void ShowEditFieldCaret(int w, int editing);
