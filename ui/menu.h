#pragma once
// The toolkit's menu bar state. While the menu bar handling is off, the menu bar reacts to
// neither keys nor the mouse; it stays off until the toolkit is initialised again.

// Turns the menu bar handling off.
void DisableMenu();
// True while the menu bar reacts to keys and the mouse (after InitWindows, until DisableMenu).
bool MenuEnabled();
