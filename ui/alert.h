#pragma once
// Alerts: modal message windows with up to three push buttons.
#include <string>

// Shows a modal alert over the interior rectangle rows top..bottom, columns left..right (the
// frame lies one cell outside) and waits for the user's answer.
// - The title sits in the top border, next to the close box.
// - The text is split at "|" and printed line by line from interior row 1 in print `mode`
//   (4 centres each line); a text starting with "|" thus begins with an empty line. Lines that
//   do not fit above the separator are not shown.
// - A separator runs across the last interior row but one, the push buttons sit on the last
//   interior row, spaced evenly. An empty button1 shows "OK"; an empty button2 or button3 is no
//   button.
// - Enter chooses the highlighted button (button 1 at first), Tab and Shift+Tab move the
//   highlight (wrapping round), a click on a button (pressed and released over it) chooses it.
// Returns the number of the chosen button (1 to 3), or 0 for Escape or a click on the close box.
// The screen under the alert is restored before it returns. When all windows are in use it shows
// nothing and returns 0.
int ShowAlert(int mode, const std::string& text, int top, int left, int bottom, int right,
              const std::string& button1, const std::string& button2, const std::string& button3,
              const std::string& title);
