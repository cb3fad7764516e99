#pragma once
// Small services below the window toolkit: the mouse pointer's position, the screen border
// colour, throwing away waiting keys and waiting for the left mouse button to go up.
#include <cstdint>

// Moves the mouse pointer to the top-left pixel of a text cell: x = (column - 1) * 8,
// y = (row - 1) * 8 in 16-bit arithmetic, no range check.
void PlaceMousePointer(int16_t row, int16_t column);
// Sets the overscan colour to the low 8 bits of colour (video BIOS, AX = 1001h, BH = colour).
void SetBorderColour(int16_t colour);
// Reads keys without waiting until none is left; an extended key goes in one read.
void FlushKeyboard();
// Polls the mouse until the left button is up (the right one is not looked at), waiting for
// the mouse's next change between polls (platform::NextInput) rather than spinning.
void WaitMouseRelease();
