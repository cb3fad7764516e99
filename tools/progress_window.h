#pragma once
// The suite's progress window, "OPERATIONS EN COURS", as every step shows it while it goes
// through the persons: rows 4-21, columns 4-77, black on light grey with a shadow; five centred
// lines at the top (a blank, what is read, a blank, what is written, "en cours patience ..."), a
// separator on row 11, then the person's name on row 13, the counter on row 16 and the bar on
// row 18.
#include <string>

// Opens the window (the next free window number) with `reading` and `writing` as its second and
// fourth lines, and draws the empty bar. The caller hides the mouse pointer first if it is shown.
void OpenProgressWindow(const std::string& reading, const std::string& writing);

// The bar, the counter ("Personnes traitées : i / n") and the name line of person i of n, then
// a frame: the steps never wait for input, so they present their progress themselves, once the
// three lines are whole.
void ShowPersonProgress(long i, long n, const std::string& name);
