/*
 * Keeps the menu bar switch in the toolkit state, where it counts only once initialised.
 */
#include "ui/menu.h"

#include "ui/toolkit_state.h"

void DisableMenu() {
  TheToolkit().menu_enabled = false;
}

bool MenuEnabled() {
  const Toolkit& kit = TheToolkit();
  return kit.initialised && kit.menu_enabled;
}
