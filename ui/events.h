#pragma once
// The toolkit's event loop: waits for one event in the current window (the modal one: no other
// window reacts) and reports it, with details to read back through GetEventInfo.
//
// Events:
//   1  button: a click area or a scroll bar when the mouse button goes down on it; a push
//      button or a check box when the mouse button is released over the control it went down
//      on (a push button shows pressed meanwhile). Check boxes are not toggled here.
//   2  the edit field was clicked (the caret goes to the character clicked)
//   4  the close box was clicked (pressed and released on it)
//   6 Enter, 7 Tab, 8 Shift+Tab, 9 Escape, 10 Up, 11 Down, 12 Left, 13 Right, 14 Space,
//   16 Home, 17 End, 18 Page Up, 19 Page Down.
// While an edit field is being edited it keeps Left, Right, Home, End, Backspace, Delete and the
// printable characters, Space included; of the keys only Enter, Tab, Shift+Tab, Escape, Up and
// Down are reported. Other keys are ignored.
#include <string>

enum WindowEvent {
  kEventNone = 0,
  kEventButton = 1,
  kEventEditField = 2,
  kEventCloseBox = 4,
  kEventEnter = 6,
  kEventTab = 7,
  kEventShiftTab = 8,
  kEventEscape = 9,
  kEventUp = 10,
  kEventDown = 11,
  kEventLeft = 12,
  kEventRight = 13,
  kEventSpace = 14,
  kEventHome = 16,
  kEventEnd = 17,
  kEventPageUp = 18,
  kEventPageDown = 19,
};

enum EventQuery {
  kQueryEvent = 0,        // the last event
  kQueryButton = 1,       // the button of an event 1
  kQueryEditField = 2,    // the edit field of an event 2
  kQueryAreaRow = 17,     // where a click area was pressed, counted from its first row (1)
  kQueryAreaColumn = 18,  // ... and from its first column (1)
  kQueryScrollBar = 19,   // a scroll bar: -1 the upper arrow, -2 the lower arrow, else the track
                          // position pressed
};
constexpr int kScrollBarUpArrow = -1, kScrollBarDownArrow = -2;

// Waits (platform::NextInput) for the next event of the current window and returns it. focus: the
// control that has the keyboard, a button number or 0 for the edit field; a check box that has it
// shows its brackets in the highlight colour. A click on a button gives the focus to that button
// (focus becomes its number), a click on the edit field gives it to the field (0). edit_field: the
// number of the field being edited, or 0; its caret is shown. Without an open window: "Illegal
// function call" on the fatal path.
int RunWindowEvents(int& focus, int edit_field);

// Details of the last event (0 for a query that does not apply).
int GetEventInfo(int query);
