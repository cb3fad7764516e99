#include "platform/terminal/bios.h"

#include "platform/terminal/screen.h"

namespace platform {

void VideoInterrupt(Registers& regs) {
  const uint8_t bh = regs.bx >> 8;
  const uint8_t bl = regs.bx & 0xFF;
  switch (regs.ax) {
    case 0x0003:  // 80 x 25 colour text mode; setting the mode clears the screen
      SelectTextMode();
      break;
    case 0x1000:  // one palette register
      if (bl < 16) SetPaletteEntry(bl, bh);
      break;
    case 0x1001:  // overscan register
      SetBorderValue(bh);
      break;
    default:
      break;
  }
}

}  // namespace platform
