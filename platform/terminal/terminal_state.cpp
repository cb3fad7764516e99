/*
 * Resets the screen, marks the mouse driver absent, then resets the input.
 */
#include "platform/terminal/terminal_state.h"

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"

namespace platform {

void ResetTerminalState() {
  ResetScreen();
  SetMouseDriverPresent(false);
  ResetInput();
}

}  // namespace platform
