/*
 * Resets screen, mouse driver, queued input and drive view together, so no state carries over.
 */
#include "platform/platform_state.h"

#include "platform/dos_drive.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace platform {

void ResetPlatformState() {
  ResetScreen();
  SetMouseDriverPresent(false);
  ResetInput();
  ResetDriveView();
}

}  // namespace platform
