#include "platform/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/cleanup.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/input_source.h"
#include "platform/screen.h"

namespace platform {
namespace {

FatalHandler g_handler = nullptr;

bool g_in_fatal = false;

// Standard error gets the report without control bytes, so that nothing in a detail (a file
// name, say) can drive the user's terminal.
void WriteToStderr(const std::string& line) {
  std::string clean;
  clean.reserve(line.size() + 1);
  for (unsigned char ch : line) clean.push_back(ch < 32 || ch == 127 ? '?' : static_cast<char>(ch));
  clean.push_back('\n');
  size_t done = 0;
  while (done < clean.size()) {
    const ssize_t n = ::write(2, clean.data() + done, clean.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

void WaitForAnyKey() {
  if (!HasTerminal()) return;
  // Keys typed before the report was shown do not answer it: it stays until a key is pressed
  // once it can be read.
  PollTerminal();
  while (!TakeKey().empty()) {
  }
  NextInput(InputWanted::kKeys);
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

void SetFatalHandler(FatalHandler handler) {
  g_handler = handler;
}

void Fatal(std::string_view message, std::string_view detail) {
  const std::string line = FatalReportLine(message, detail);
  if (g_in_fatal) {  // a failure while reporting a failure: just leave
    RunCleanups();
    RestoreTerminal();
    WriteToStderr(line);
    _exit(1);
  }
  g_in_fatal = true;
  RunCleanups();

  PrintText(line, true);
  PrintText("Hit any key to return to system", false);

  if (g_handler != nullptr) {
    g_in_fatal = false;
    g_handler(std::string(message), std::string(detail));
  }
  if (HasTerminal()) {
    PresentNow();
    WaitForAnyKey();
    RestoreTerminal();
  } else {
    WriteToStderr(line);
  }
  std::exit(1);
}

}  // namespace platform
