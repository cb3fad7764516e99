#pragma once
// The fatal-error path. Any temporary output still pending is removed first
// (platform/host/cleanup.h), the report ("<message>: <detail>") is shown and the process exits
// with status 1. A program with a screen shows the report there: its terminal session installs
// the screen report when it starts (platform/terminal/fatal_screen.h), which puts the report and
// "Hit any key to return to system" on a band at the bottom of the screen, awaits one key on a
// terminal and restores it. Without a terminal the report goes to standard error.
//
// Any file of any layer may call Fatal: this unit stands at the bottom and calls nothing above
// it; what a layer above adds to the report comes in through SetFatalScreenReport.
#include <string>
#include <string_view>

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

// The report on a screen, from the layer that has one. Once the cleanups have run, Fatal calls
// show(line) (the report line as FatalReportLine makes it), then a test's handler (below) when
// one is set, then answer(), which shows the report to the person at the terminal, waits for
// their key and gives the terminal back; it answers false when there is no terminal, and the
// report goes to standard error. A failure while reporting a failure calls only give_back,
// which puts the terminal back as the user had it. A member left null is skipped.
struct FatalScreenReport {
  void (*show)(const std::string& line) = nullptr;
  bool (*answer)() = nullptr;
  void (*give_back)() = nullptr;
};
// Installs the screen report; an empty one puts back the plain report (standard error only).
void SetFatalScreenReport(const FatalScreenReport& report);

// Tests replace what happens after the screen report is drawn: the handler must not return (it
// throws or exits). nullptr puts back the normal path (wait for a key, restore, exit 1).
using FatalHandler = void (*)(const std::string& message, const std::string& detail);
void SetFatalHandler(FatalHandler handler);

}  // namespace platform
