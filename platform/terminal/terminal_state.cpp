#include "platform/terminal/terminal_state.h"

#include "platform/dos/dos_drive.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"

namespace platform {

void ResetPlatformState() {
  ResetScreen();
  SetMouseDriverPresent(false);
  ResetInput();
  ResetDriveView();
}

}  // namespace platform
