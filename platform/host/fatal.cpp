#include "platform/host/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/host/cleanup.h"
#include "platform/host/printable_text.h"

namespace platform {
namespace {

FatalHandler g_handler = nullptr;
FatalScreenReport g_screen;

bool g_in_fatal = false;

// Standard error gets the report as UTF-8 with the controls escaped, so that nothing in a
// detail (a file name, say) can drive the user's terminal, and a name reads as it is named.
void WriteToStderr(const std::string& line) {
  std::string clean = EscapeTerminalControls(line);
  clean.push_back('\n');
  size_t done = 0;
  while (done < clean.size()) {
    const ssize_t n = ::write(2, clean.data() + done, clean.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string FatalReportLine(std::string_view message, std::string_view detail) {
  std::string line(message);
  if (!detail.empty()) {
    line += ": ";
    line += detail;
  }
  return line;
}

void SetFatalScreenReport(const FatalScreenReport& report) {
  g_screen = report;
}

void SetFatalHandler(FatalHandler handler) {
  g_handler = handler;
}

void Fatal(std::string_view message, std::string_view detail) {
  const std::string line = FatalReportLine(message, detail);
  if (g_in_fatal) {  // a failure while reporting a failure: just leave
    RunCleanups();
    if (g_screen.give_back != nullptr) g_screen.give_back();
    WriteToStderr(line);
    _exit(1);
  }
  g_in_fatal = true;
  RunCleanups();

  if (g_screen.show != nullptr) g_screen.show(line);

  if (g_handler != nullptr) {
    g_in_fatal = false;
    g_handler(std::string(message), std::string(detail));
  }
  const bool answered = g_screen.answer != nullptr && g_screen.answer();
  if (!answered) WriteToStderr(line);
  std::exit(1);
}

}  // namespace platform
