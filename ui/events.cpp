/*
 * Turns keys and mouse actions into single window events for the current window. RunWindowEvents
 * reads input in a loop; keys are translated through the key tables, while presses and releases go
 * to OnPress and OnRelease, which share the pressed target between them. An event that ends the
 * wait goes through Report, which stores its details in the toolkit state before the number is
 * returned. GetEventInfo reads those details until the next RunWindowEvents call clears them.
 */
#include "ui/events.h"

#include <cstdint>

#include "platform/host/fatal.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "ui/buttons.h"
#include "ui/buttons_internal.h"
#include "ui/edit_field_internal.h"
#include "ui/mouse.h"
#include "ui/toolkit_state.h"
#include "ui/windows.h"

namespace {

// Ordinary keys give -1, which matches no scan code, so both switches fall to their default.
int ExtendedScan(const std::string& key) {
  return key.size() == 2 && key[0] == '\0' ? static_cast<uint8_t>(key[1]) : -1;
}

// The events of the keys reported while an edit field is being edited.
int EditingKeyEvent(const std::string& key) {
  if (key == "\r") return kEventEnter;
  if (key == "\t") return kEventTab;
  if (key == "\x1b") return kEventEscape;
  switch (ExtendedScan(key)) {
    case platform::scan::kShiftTab:
      return kEventShiftTab;
    case platform::scan::kUp:
      return kEventUp;
    case platform::scan::kDown:
      return kEventDown;
    default:
      return kEventNone;
  }
}

int KeyEvent(const std::string& key) {
  // The keys reported in both modes are looked up first; the cases below add those that an edit
  // field would keep for itself.
  if (const int event = EditingKeyEvent(key); event != kEventNone) return event;
  if (key == " ") return kEventSpace;
  switch (ExtendedScan(key)) {
    case platform::scan::kLeft:
      return kEventLeft;
    case platform::scan::kRight:
      return kEventRight;
    case platform::scan::kHome:
      return kEventHome;
    case platform::scan::kEnd:
      return kEventEnd;
    case platform::scan::kPageUp:
      return kEventPageUp;
    case platform::scan::kPageDown:
      return kEventPageDown;
    default:
      return kEventNone;
  }
}

// What a press of the mouse button is on.
struct Target {
  enum Kind { kNothing, kCloseBox, kButton, kEditField } kind = kNothing;
  int number = 0;
  // Equality needs the same kind and the same number; OnRelease uses it to tell whether the mouse
  // is still over the control it went down on.
  bool operator==(const Target&) const = default;
};

Target TargetAt(int w, int row, int col) {
  // Where controls overlap, the close box comes before buttons, and buttons before edit fields.
  if (IsOnCloseBox(w, row, col)) return {Target::kCloseBox, 0};
  if (const int b = ButtonAt(w, row, col)) return {Target::kButton, b};
  if (const int f = EditFieldAt(w, row, col)) return {Target::kEditField, f};
  return {};
}

// The scroll-bar answer for a press on screen row `row`.
int ScrollBarAnswer(const Window& win, const Button& b, int row) {
  // For a bar on window rows 3 to 10, row 3 gives the upper arrow, row 10 the lower arrow and row
  // 6 gives track position 3.
  const int r = row - win.top + 1;
  if (r <= b.top) return kScrollBarUpArrow;
  if (r >= b.bottom) return kScrollBarDownArrow;
  return r - b.top;
}

int Report(const EventInfo& info) {
  TheToolkit().last_event = info;
  return info.event;
}

// A press: click areas, scroll bars and the edit field answer at once (an event), push
// buttons and check boxes wait for the release (pressed is set).
int OnPress(int w, int row, int col, int& focus, Target& pressed) {
  const Target t = TargetAt(w, row, col);
  const Window* win = FindWindow(w);
  if (t.kind == Target::kEditField) {
    PlaceEditFieldCaret(t.number, col);
    focus = 0;
    return Report({kEventEditField, 0, t.number, 0, 0, 0});
  }
  if (t.kind == Target::kButton) {
    const Button* b = FindButton(t.number);
    // FindButton cannot return nullptr here, since ButtonAt has just found this number in use in
    // an existing window.
    if (b->kind == kButtonArea || b->kind == kButtonScrollBar) {
      focus = t.number;
      EventInfo info{kEventButton, t.number, 0, 0, 0, 0};
      // Counts from the button's own first cell: with the window's top at 5 and the button's at 2,
      // its first screen row is 6, so a press on row 8 gives 3.
      info.area_row = row - (win->top + b->top - 1) + 1;
      info.area_col = col - (win->left + b->left - 1) + 1;
      if (b->kind == kButtonScrollBar) info.scroll = ScrollBarAnswer(*win, *b, row);
      return Report(info);
    }
    // Only the picture changes; the stored state stays, so OnRelease can draw the button as it
    // was.
    if (b->kind == kButtonPush) DrawButtonAs(t.number, 3);
  }
  // A press on empty space is stored too, and replaces any target still held.
  pressed = t;
  return kEventNone;
}

int OnRelease(int w, int row, int col, int& focus, Target& pressed) {
  const Target held = pressed;
  // Cleared before any return, so one press can lead to no more than one release event.
  pressed = {};
  // The look is restored before the position is checked, so a button also comes back up when the
  // mouse was dragged off it.
  if (held.kind == Target::kButton) DrawButtonAs(held.number, ButtonState(held.number));
  if (held.kind == Target::kNothing || !(TargetAt(w, row, col) == held)) return kEventNone;
  if (held.kind == Target::kCloseBox) return Report({kEventCloseBox, 0, 0, 0, 0, 0});
  focus = held.number;
  return Report({kEventButton, held.number, 0, 0, 0, 0});
}

}  // namespace

int RunWindowEvents(int& focus, int edit_field) {
  const int w = CurrentWindow();
  if (w == 0) platform::Fatal("Illegal function call", "RunWindowEvents: no window is open");
  // Old details must not survive into this wait, or GetEventInfo could answer for an earlier
  // event.
  TheToolkit().last_event = EventInfo{};
  ShowEditFieldCaret(w, edit_field);
  // While a field is being edited it has the keyboard, so no check box is marked, whatever focus
  // says.
  MarkCheckBoxFocus(w, edit_field > 0 ? 0 : focus);
  Target pressed;
  // A key that ends the wait while a push button is held puts the button back as it was.
  const auto key_event = [&pressed](int event) {
    if (pressed.kind == Target::kButton) DrawButtonAs(pressed.number, ButtonState(pressed.number));
    return Report({event, 0, 0, 0, 0, 0});
  };
  for (;;) {
    const platform::InputEvent in = platform::NextInput();
    int event = kEventNone;
    if (in.kind == platform::InputEvent::kKey) {
      if (edit_field > 0) {
        event = EditingKeyEvent(in.key);
        // The result is not needed: whether the field took the key or not, there is no event and
        // the wait goes on.
        if (event == kEventNone) EditFieldKey(edit_field, in.key);
      } else {
        event = KeyEvent(in.key);
      }
      if (event != kEventNone) return key_event(event);
    } else if (in.kind == platform::InputEvent::kPress) {
      event = OnPress(w, in.row, in.col, focus, pressed);
    } else if (in.kind == platform::InputEvent::kRelease) {
      event = OnRelease(w, in.row, in.col, focus, pressed);
    }
    // A press that waits for its release, a key without an event and other kinds of input all
    // continue the loop.
    if (event != kEventNone) return event;
  }
}

int GetEventInfo(int query) {
  const EventInfo& info = TheToolkit().last_event;
  switch (query) {
    case kQueryEvent:
      return info.event;
    case kQueryButton:
      return info.button;
    case kQueryEditField:
      return info.edit_field;
    case kQueryAreaRow:
      return info.area_row;
    case kQueryAreaColumn:
      return info.area_col;
    case kQueryScrollBar:
      return info.scroll;
    default:
      return 0;
  }
}
