/*
 * Keeps the numbered edit fields in the toolkit's shared table and handles their typing, caret and
 * sideways scrolling. In each field, caret is an index into the text and offset is the index of
 * the first character shown. Whatever moves the caret or changes the text calls KeepCaretInView
 * and then Draw, in that order, because Draw takes the offset as it finds it. The event loop
 * passes in keys and clicks and chooses which field shows its caret.
 */
#include "ui/edit_field.h"

#include <cstdint>
#include <vector>

#include "platform/host/fatal.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "ui/edit_field_internal.h"
#include "ui/mouse.h"
#include "ui/toolkit_state.h"
#include "ui/windows.h"

namespace {

std::vector<EditField>& Fields() {
  return TheToolkit().edit_fields;
}

EditField& Checked(int number, const char* what) {
  if (number < 1 || number >= static_cast<int>(Fields().size()))
    platform::Fatal("Illegal function call", std::string(what) + ": edit field " +
                                                 std::to_string(number) + " does not exist");
  return Fields()[number];
}

// Gives nullptr for a number out of range, a field not in use and a field whose window is gone,
// which lets the event loop pass any number without a fatal error.
EditField* OpenOne(int number) {
  if (number < 1 || number >= static_cast<int>(Fields().size())) return nullptr;
  EditField& f = Fields()[number];
  return f.in_use && FindWindow(f.window) != nullptr ? &f : nullptr;
}

int Size(const EditField& f) {
  return static_cast<int>(f.text.size());
}

// Moves the view no further than needed. With width 10 and offset 0, a caret at 10 sets the offset
// to 1, so characters 1 to 10 are in view. A width of 0 has no last column to keep to, so the
// second test is skipped.
void KeepCaretInView(EditField& f) {
  if (f.caret < f.offset) f.offset = f.caret;
  if (f.width > 0 && f.caret >= f.offset + f.width) f.offset = f.caret - f.width + 1;
}

void Draw(const EditField& f) {
  const Window* win = FindWindow(f.window);
  if (win == nullptr) return;
  const uint8_t normal = platform::AttributeOf(f.fg, f.bg);
  // The caret cell swaps the colours; the mask keeps the new background within 0 to 7, so a
  // foreground of 15 gives background 7.
  const uint8_t caret = platform::AttributeOf(f.bg, f.fg & 7);
  const int screen_row = win->top + f.row - 1;
  if (screen_row < win->top || screen_row > win->bottom) return;
  HideMousePointer();
  for (int i = 0; i < f.width; ++i) {
    const int c = win->left + f.col - 1 + i;
    // Cells are written straight to the screen here, so the field must be clipped to the window's
    // interior by hand.
    if (c < win->left || c > win->right) continue;
    const int at = f.offset + i;
    // Columns past the end of the text show blanks, which also gives the caret a cell when it
    // stands after the last character.
    const uint8_t ch = at < Size(f) ? static_cast<uint8_t>(f.text[at]) : ' ';
    platform::PutCell(screen_row, c, {ch, f.caret_shown && at == f.caret ? caret : normal});
  }
  ShowMousePointer();
}

// Special keys arrive as two characters, a zero and then the scan code.
bool IsExtended(const std::string& key, uint8_t scan) {
  return key.size() == 2 && key[0] == '\0' && static_cast<uint8_t>(key[1]) == scan;
}

bool IsPrintable(const std::string& key) {
  if (key.size() != 1) return false;
  // The unsigned cast lets characters from 128 up count as printable; as negative values they
  // would fail the test against 32.
  const uint8_t c = static_cast<uint8_t>(key[0]);
  return c >= 32 && c != 127;
}

}  // namespace

void OpenEditField(int number, const std::string& text, int row, int col, int fg, int bg, int width,
                   int max_length) {
  EditField& f = Checked(number, "OpenEditField");
  const int w = CurrentWindow();
  if (w == 0)
    platform::Fatal("Illegal function call", "OpenEditField: edit field " + std::to_string(number) +
                                                 " needs an open window");
  f = EditField{};
  f.in_use = true;
  f.window = w;
  f.row = row;
  f.col = col;
  f.fg = fg;
  f.bg = bg;
  // Negative sizes become 0: a width of 0 draws nothing and a maximum of 0 lets no typing in.
  f.width = width < 0 ? 0 : width;
  f.max_length = max_length < 0 ? 0 : max_length;
  // When there is no zero byte, find returns npos and substr takes the whole text.
  f.text = text.substr(0, text.find('\0'));
  f.caret = Size(f);
  KeepCaretInView(f);
  Draw(f);
}

std::string GetEditFieldText(int number) {
  Checked(number, "GetEditFieldText");
  const EditField* f = OpenOne(number);
  return f == nullptr ? std::string() : f->text;
}

void CloseEditField(int number) {
  EditField& f = Checked(number, "CloseEditField");
  // Only the cells the field could have drawn are blanked, with the same clipping as in Draw. The
  // entry is cleared below even if the window no longer exists.
  if (const Window* win = FindWindow(f.window); f.in_use && win != nullptr) {
    const platform::Cell blank{' ', platform::AttributeOf(win->text_fg, win->text_bg)};
    const int screen_row = win->top + f.row - 1;
    HideMousePointer();
    for (int i = 0; i < f.width; ++i) {
      const int c = win->left + f.col - 1 + i;
      if (c >= win->left && c <= win->right && screen_row >= win->top && screen_row <= win->bottom)
        platform::PutCell(screen_row, c, blank);
    }
    ShowMousePointer();
  }
  f = EditField{};
}

// The result says whether the key belongs to the field, not whether anything changed: Left at the
// start, or a character typed into a full field, still returns true.
bool EditFieldKey(int number, const std::string& key) {
  EditField* f = OpenOne(number);
  if (f == nullptr) return false;
  if (IsExtended(key, platform::scan::kLeft)) {
    if (f->caret > 0) --f->caret;
  } else if (IsExtended(key, platform::scan::kRight)) {
    if (f->caret < Size(*f)) ++f->caret;
  } else if (IsExtended(key, platform::scan::kHome)) {
    f->caret = 0;
  } else if (IsExtended(key, platform::scan::kEnd)) {
    f->caret = Size(*f);
  } else if (IsExtended(key, platform::scan::kDelete)) {
    if (f->caret < Size(*f)) f->text.erase(static_cast<size_t>(f->caret), 1);
  } else if (key == "\b" || key == "\x7f") {
    // The caret steps back first and then names the character to remove: with "abc" and the caret
    // at 2, character 1 is erased and the caret ends at 1. Delete above leaves the caret where it
    // is.
    if (f->caret > 0) f->text.erase(static_cast<size_t>(--f->caret), 1);
  } else if (IsPrintable(key)) {
    // The character goes in at the old caret position, and the caret ends up behind it. A text
    // already at or over the maximum is not cut, it just takes no more.
    if (Size(*f) < f->max_length) f->text.insert(static_cast<size_t>(f->caret++), key);
  } else {
    return false;
  }
  KeepCaretInView(*f);
  Draw(*f);
  return true;
}

int EditFieldAt(int w, int row, int col) {
  const Window* win = FindWindow(w);
  if (win == nullptr) return 0;
  const std::vector<EditField>& fields = Fields();
  for (int n = 1; n < static_cast<int>(fields.size()); ++n) {
    const EditField& f = fields[n];
    if (!f.in_use || f.window != w) continue;
    const int first = win->left + f.col - 1;
    // A field answers over its full width, including the blank columns after its text.
    if (row == win->top + f.row - 1 && col >= first && col < first + f.width) return n;
  }
  return 0;
}

void PlaceEditFieldCaret(int number, int col) {
  EditField* f = OpenOne(number);
  if (f == nullptr) return;
  const Window* win = FindWindow(f->window);
  // Counts from the first character in view: with offset 5 and the field starting at screen column
  // 12, a click on column 14 gives 5 + 14 - 12 = 7. A click beyond the text is pulled back to its
  // end below.
  int at = f->offset + col - (win->left + f->col - 1);
  if (at < 0) at = 0;
  if (at > Size(*f)) at = Size(*f);
  f->caret = at;
  KeepCaretInView(*f);
  Draw(*f);
}

void ShowEditFieldCaret(int w, int editing) {
  std::vector<EditField>& fields = Fields();
  for (int n = 1; n < static_cast<int>(fields.size()); ++n) {
    EditField& f = fields[n];
    if (!f.in_use || f.window != w) continue;
    // Field numbers start at 1, so an editing value of 0 hides the caret in every field of the
    // window.
    const bool shown = n == editing;
    if (f.caret_shown == shown) continue;
    f.caret_shown = shown;
    Draw(f);
  }
}
