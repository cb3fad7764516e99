#pragma once
// The PC register record handed to the emulated BIOS and mouse-driver interrupts.
#include <cstdint>

namespace platform {

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, bp = 0, si = 0, di = 0, flags = 0;
};

}  // namespace platform
