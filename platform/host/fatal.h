#pragma once
// The fatal-error path. The report ("<message>: <detail>") and "Hit any key to return to
// system" are shown on a band of their own at the bottom of the screen (cleared, bright white on
// red, the report on as many rows as it needs), one key pressed after that is awaited (only on a
// terminal), the terminal is restored and the process exits with status 1. Without a terminal
// the report goes to standard error. Any temporary output still pending is removed first
// (platform/host/cleanup.h).
//
// Any file of any layer may call Fatal: this header is a declaration at the bottom and depends on
// nothing. Its implementation (fatal.cpp) stands on top of the platform, over the terminal
// session and the input source, since it shows the report and waits for the key.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// message: the system's own error text ("File not found", "Bad record number", ...).
// detail: what failed and where (file name, person number); may be empty. Both are UTF-8 where
// they are not plain ASCII (a file name as the host names it): on standard error and on the
// screen every control in them (C0, DEL, C1 in both forms) and every byte of no character is
// written out as \xNN (printable_text.h), and on the screen each character shows in its code
// page 437 glyph, "?" where the code page has none.
[[noreturn]] void Fatal(std::string_view message, std::string_view detail = {});

// The report line as shown: the message, then ": " and the detail when there is one.
std::string FatalReportLine(std::string_view message, std::string_view detail);

// The report line on the screen's rows: rows of at most `width` characters, broken at spaces (a
// word longer than a row is cut), at most max_rows, the last one ending in "..." when the line
// does not fit.
std::vector<std::string> WrapReportRows(std::string_view line, int width, int max_rows);

// Tests replace what happens after the screen report: the handler must not return (it throws
// or exits). nullptr puts back the normal path (wait for a key, restore, exit 1).
using FatalHandler = void (*)(const std::string& message, const std::string& detail);
void SetFatalHandler(FatalHandler handler);

}  // namespace platform
