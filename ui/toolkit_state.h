#pragma once
// Inside the toolkit: its whole state in one record. The tables of windows, buttons and edit
// fields, the stack of open windows, the last event and what the mouse calls found all live in
// the Toolkit record, which every unit of ui/ reaches through TheToolkit(). Outside ui/ only
// tests include this header: the fixtures' reset and the tests of the toolkit's parts.
#include <string>
#include <vector>

#include "ui/window_record.h"

struct Button {
  bool in_use = false;
  int window = 0;
  int kind = 0;
  int state = 0;
  std::string caption;
  int top = 0, left = 0, bottom = 0, right = 0;
  bool focus_mark = false;  // a check box that has the keyboard: brackets in the highlight colour
};

struct EditField {
  bool in_use = false;
  int window = 0;
  int row = 0, col = 0, fg = 0, bg = 7, width = 0, max_length = 0;
  std::string text;
  int caret = 0;   // 0 to text size
  int offset = 0;  // first character shown
  bool caret_shown = false;
};

// Details of the event RunWindowEvents reported last (GetEventInfo).
struct EventInfo {
  int event = 0, button = 0, edit_field = 0, area_row = 0, area_col = 0, scroll = 0;
};

struct Toolkit {
  bool initialised = false;            // InitWindows has sized the tables
  std::vector<Window> windows;         // 1-based: element 0 unused
  std::vector<int> window_stack;       // open windows, the current one last
  std::vector<Button> buttons;         // 1-based
  std::vector<EditField> edit_fields;  // 1-based
  EventInfo last_event;
  int menu_count = 0, menu_items = 0;
  bool menu_enabled = true;
  // The mouse as the toolkit's calls found it; InitWindows leaves it alone (InitMouse comes
  // first at program start).
  bool mouse_driver_present = false;
};
Toolkit& TheToolkit();

// Sizes every table (1-based, the counts given) with everything free, and turns the menu bar
// handling on; the mouse fields stay.
void SizeToolkitTables(int windows, int menus, int menu_items, int buttons, int edit_fields);
// Frees the buttons and edit fields that belong to window w.
void FreeControlsOfWindow(int w);
// The state of a program start: no tables, no window, no mouse driver seen (tests).
void ResetToolkit();
