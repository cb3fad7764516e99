#pragma once
// The end-of-program question.
#include <cstdint>

// Asks "Pas de regrets ?" in an alert titled "Fin de programme" with the buttons "Non" (the
// default, which confirms the exit) and "Si". On "Non" the screen is put back into a plain
// state: menu bar handling off, mouse pointer hidden, black border, grey on black, cleared; the
// result is then -1 and the caller is expected to end the program. Any other answer ("Si",
// Escape, the close box, or no free window to ask in) changes nothing and gives 0.
int16_t ConfirmExit();
