#pragma once
// The video BIOS service (interrupt 10h) as far as the system uses it:
//   AX = 0003h         set 80 x 25 colour text mode (clears the screen)
//   AX = 1000h         set palette register BL to the EGA colour BH
//   AX = 1001h         set the overscan (border) register to BH
// Other functions are ignored. Registers are left as they were. A thin adaptor over the video
// calls of screen.h, for the routines described in terms of the interrupt.
#include "platform/terminal/registers.h"

namespace platform {

void VideoInterrupt(Registers& regs);

}  // namespace platform
