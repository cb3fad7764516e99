/*
 * Asks whether to end the program and, when the first button is chosen, leaves a plain, cleared
 * screen before answering -1.
 */
#include "tools/confirm_exit.h"

#include "platform/terminal/screen.h"
#include "tools/screen_mouse_keyboard.h"
#include "ui/alert.h"
#include "ui/menu.h"
#include "ui/mouse.h"
#include "ui/windows.h"

int16_t ConfirmExit() {
  if (ShowAlert(kPrintCentred, "|Pas de regrets ?", 11, 25, 15, 56, "Non", "Si", "",
                "Fin de programme") != 1)
    return 0;
  DisableMenu();
  HideMousePointer();
  SetBorderColour(0);
  platform::SetTextColour(7, 0);
  platform::ClearScreen();
  return -1;
}
