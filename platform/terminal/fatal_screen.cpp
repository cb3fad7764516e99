#include "platform/terminal/fatal_screen.h"

#include <string>
#include <vector>

#include "platform/host/cp437.h"
#include "platform/host/fatal.h"
#include "platform/host/printable_text.h"
#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"

namespace platform {
namespace {

// The prompts in code page 437, as the screen shows them.
constexpr char kEnglishPrompt[] = "Hit any key to return to system";
constexpr char kFrenchPrompt[] =
    "Appuyez sur une touche pour revenir au syst\x8a"
    "me";
const char* g_prompt = kEnglishPrompt;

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
  WriteAt(kRows, kBandColumn, g_prompt, kBandFg, kBandBg, false);
}

void WaitForAnyKey() {
  // Keys typed before the report was shown do not answer it: it stays until a key is pressed
  // once it can be read.
  PollTerminal();
  while (!TakeKey().empty()) {
  }
  NextInput(InputWanted::kKeys);
}

// The band shown on the terminal and answered; false without a terminal.
bool AnswerOnTerminal() {
  if (!HasTerminal()) return false;
  PresentNow();
  WaitForAnyKey();
  RestoreTerminal();
  return true;
}

}  // namespace

void InstallFatalScreenReport(ConsoleLanguage language) {
  g_prompt = language == ConsoleLanguage::kFrench ? kFrenchPrompt : kEnglishPrompt;
  SetFatalScreenReport({ShowReportBand, AnswerOnTerminal, RestoreTerminal});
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

}  // namespace platform
