#pragma once
// The fatal report on the screen, which the terminal session installs when it starts
// (platform/host/fatal.h, SetFatalScreenReport): the report and "Hit any key to return to
// system" (or its French words, for a program that speaks French) on a band of their own at the
// bottom of the screen (cleared, bright white on red, the report on as many rows as it needs),
// drawn on the screen in memory with or without a terminal; on a terminal the band is shown, one
// key pressed after that is awaited and the terminal is restored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/console.h"

namespace platform {

// Makes the band part of every fatal report from now on, its prompt in `language` (calling it
// again changes only the language).
void InstallFatalScreenReport(ConsoleLanguage language = ConsoleLanguage::kEnglish);

// The report line on the screen's rows: rows of at most `width` characters, broken at spaces (a
// word longer than a row is cut), at most max_rows, the last one ending in "..." when the line
// does not fit.
std::vector<std::string> WrapReportRows(std::string_view line, int width, int max_rows);

}  // namespace platform
