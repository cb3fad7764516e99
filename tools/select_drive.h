#pragma once
// Drive selection with the "not ready" alert, and alerts placed inside the current window.
#include <cstdint>
#include <string>

// Makes the drive named by the first letter of drive (upper or lower case; "" keeps the current
// drive) current and checks that it is ready; drive then holds its letter and ":". When that
// fails (no drive letter, an invalid drive, a drive without a disk) an alert titled "Erreur"
// inside the current window offers "Recommencer" (try again) and "Annuler". Returns -1 when the
// drive is current and ready, 0 after "Annuler" (or when the alert cannot be shown): the
// previous drive is current again and drive holds its letter and ":".
int16_t SelectDrive(std::string& drive);

// ShowAlert with its rectangle given inside the current window (rows and columns from 1).
// Returns the button chosen (1 to 3) or 0; 0 without showing anything when no window is open.
int ShowAlertInWindow(int mode, const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button1, const std::string& button2,
                      const std::string& button3, const std::string& title);
