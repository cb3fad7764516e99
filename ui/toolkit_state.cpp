/*
 * Holds the one Toolkit record that the ui code shares, and sizes, partly frees or resets it.
 */
#include "ui/toolkit_state.h"

namespace {

Toolkit g_toolkit;

// A count of 5 gives 6 elements for numbers 1 to 5; a negative count is taken as 0.
size_t TableSize(int count) {
  return static_cast<size_t>(count < 0 ? 0 : count) + 1;
}

}  // namespace

Toolkit& TheToolkit() {
  return g_toolkit;
}

void SizeToolkitTables(int windows, int menus, int menu_items, int buttons, int edit_fields) {
  Toolkit& kit = g_toolkit;
  // Set field by field, since assigning a fresh Toolkit would also clear mouse_driver_present.
  kit.initialised = true;
  kit.windows.assign(TableSize(windows), Window{});
  kit.window_stack.clear();
  kit.buttons.assign(TableSize(buttons), Button{});
  kit.edit_fields.assign(TableSize(edit_fields), EditField{});
  kit.last_event = EventInfo{};
  kit.menu_count = menus;
  kit.menu_items = menu_items;
  kit.menu_enabled = true;
}

void FreeControlsOfWindow(int w) {
  for (Button& b : g_toolkit.buttons)
    if (b.in_use && b.window == w) b = Button{};
  for (EditField& f : g_toolkit.edit_fields)
    if (f.in_use && f.window == w) f = EditField{};
}

void ResetToolkit() {
  g_toolkit = Toolkit{};
}
