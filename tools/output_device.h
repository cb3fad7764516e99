#pragma once
// Asking where a listing goes: to the printer or to a file.
#include <cstdint>
#include <string>

// Asks, in alerts titled `title`, for the printer ("LPT1:") or a file (head + tail, joined as
// they are), and for the printer whether lines end with carriage return + line feed or with a
// carriage return alone.
// - line_end is always set first to "\r\n"; "\r" when the user declines the line feed.
// - device becomes "LPT1:" once the printer is chosen, head + tail for a file; it is left as it
//   was when the user cancels at the first question.
// Returns -1 to go on, 0 when the user cancelled (Escape, close box, "Annuler", or no free
// window to show the question in). Opens nothing itself.
int16_t ChooseOutputDevice(std::string& device, std::string& line_end, const std::string& title,
                           const std::string& tail, const std::string& head);
