#pragma once
// The fatal-error path. The final screen is drawn, the message and "Hit any key to return to
// system" are written on the screen at the cursor, one key is awaited (only on a terminal), the
// terminal is restored and the process exits with status 1. Without a terminal the message goes
// to standard error. Any temporary output still pending is removed first (platform/cleanup.h).
//
// Any file of any layer may call Fatal: this header is a declaration at the bottom and depends on
// nothing. Its implementation (fatal.cpp) stands on top of the platform, over the terminal
// session and the input source, since it shows the report and waits for the key.
#include <string>
#include <string_view>

namespace platform {

// message: the system's own error text ("File not found", "Bad record number", ...).
// detail: what failed and where (file name, person number); may be empty.
[[noreturn]] void Fatal(std::string_view message, std::string_view detail = {});

// The report line as shown: the message, then ": " and the detail when there is one.
std::string FatalReportLine(std::string_view message, std::string_view detail);

// Tests replace what happens after the screen report: the handler must not return (it throws
// or exits). nullptr puts back the normal path (wait for a key, restore, exit 1).
using FatalHandler = void (*)(const std::string& message, const std::string& detail);
void SetFatalHandler(FatalHandler handler);

}  // namespace platform
