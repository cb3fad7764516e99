#include "platform/host/fatal.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/cleanup.h"
#include "platform/host/cp437.h"
#include "platform/host/printable_text.h"
#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"

namespace platform {
namespace {

FatalHandler g_handler = nullptr;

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

constexpr char kPrompt[] = "Hit any key to return to system";

// The report's band: the bottom rows of the screen, cleared in colours that stand out from
// anything the programs draw, a blank row on top, the report from column 2 on rows of its own,
// the prompt on the last row. It covers what was there instead of writing into it.
constexpr int kBandFg = 15, kBandBg = 4;  // bright white on red
constexpr int kBandColumn = 2;
constexpr int kBandWidth = kCols - 2;
constexpr int kMaxReportRows = 10;

// The screen shows code page 437: the report as on standard error, each character in its
// glyph where the code page has one.
void ShowReportBand(const std::string& line) {
  const std::string shown = Utf8ToCp437(EscapeTerminalControls(line), '?');
  const std::vector<std::string> rows = WrapReportRows(shown, kBandWidth, kMaxReportRows);
  const int top = kRows - static_cast<int>(rows.size()) - 1;
  for (int row = top; row <= kRows; ++row)
    WriteAt(row, 1, std::string(kCols, ' '), kBandFg, kBandBg, false);
  for (size_t i = 0; i < rows.size(); ++i)
    WriteAt(top + 1 + static_cast<int>(i), kBandColumn, rows[i], kBandFg, kBandBg, false);
  WriteAt(kRows, kBandColumn, kPrompt, kBandFg, kBandBg, false);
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

std::vector<std::string> WrapReportRows(std::string_view line, int width, int max_rows) {
  std::vector<std::string> rows;
  const size_t w = static_cast<size_t>(width);
  size_t pos = 0;
  while (pos < line.size() && static_cast<int>(rows.size()) < max_rows) {
    if (line.size() - pos <= w) {
      rows.emplace_back(line.substr(pos));
      pos = line.size();
      break;
    }
    // The last space that leaves the row at most `width` long; none: the word is cut.
    size_t end = line.rfind(' ', pos + w);
    if (end == std::string_view::npos || end <= pos) end = pos + w;
    rows.emplace_back(line.substr(pos, end - pos));
    pos = end;
    while (pos < line.size() && line[pos] == ' ') ++pos;
  }
  if (pos < line.size() && !rows.empty()) {
    std::string& last = rows.back();
    if (last.size() > w - 3) last.resize(w - 3);
    last += "...";
  }
  return rows;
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

  ShowReportBand(line);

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
