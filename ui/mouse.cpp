#include "ui/mouse.h"

#include "platform/input.h"

namespace {
bool g_driver_present = false;
bool g_left_last_seen = false;
}  // namespace

void CallMouseDriver(Registers& regs) {
  platform::MouseInterrupt(regs);
}

bool InitMouse() {
  Registers regs;
  regs.ax = 0;
  CallMouseDriver(regs);
  g_driver_present = regs.ax == 0xFFFF;
  g_left_last_seen = false;
  ShowMousePointer();
  return g_driver_present;
}

bool MouseDriverPresent() {
  return g_driver_present;
}

void ShowMousePointer() {
  Registers regs;
  regs.ax = 1;
  CallMouseDriver(regs);
}

void HideMousePointer() {
  Registers regs;
  regs.ax = 2;
  CallMouseDriver(regs);
}

void PollMouse(int& row, int& col, bool& left, bool& right) {
  Registers regs;
  regs.ax = 3;
  CallMouseDriver(regs);
  row = regs.dx / 8 + 1;
  col = regs.cx / 8 + 1;
  left = (regs.bx & 1) != 0;
  right = (regs.bx & 2) != 0;
  g_left_last_seen = left;
}

bool LeftButtonLastSeenDown() {
  return g_left_last_seen;
}
