// outils: a small program that opens each dialog of the tools library in turn and shows what it
// answered. The screen is set up as the export step sets it up; the program ends through the
// end-of-program question. Every dialog waits for a person, so it needs a terminal.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/printable_text.h"
#include "platform/host/version.h"
#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"
#include "tools/confirm_exit.h"
#include "tools/dates.h"
#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/output_device.h"
#include "tools/republican_calendar.h"
#include "tools/republican_dialog.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/suite_screen.h"
#include "tools/text_fields.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

using platform::kBlack;
using platform::kBrightWhite;
using platform::kLightGrey;

// The menu window: items on interior rows 2-6, a separator on row 7, results on rows 8-12 and
// the help line on row 13.
constexpr int kMenuTop = 4, kMenuLeft = 11, kMenuBottom = 16, kMenuRight = 70;
constexpr int kFirstItemRow = 2, kSeparatorRow = 7, kFirstResultRow = 8, kResultRows = 5;
constexpr int kHelpRow = 13;

const std::vector<std::string> kItems = {
    "1  P\x82riph\x82rique de sortie",
    "2  Normalisation d'une date",
    "3  Calendrier r\x82publicain",
    "4  Choix d'un fichier",
    "5  Fin de programme",
};
enum Item { kDevice = 1, kDate, kRepublican, kFile, kExit };

// The export step's screen: text mode, palette, border 49, the shaded background and the two
// framed lines. The mouse pointer stays visible here, since the dialogs are worked with it.
void SetUpScreen() {
  InitMouse();
  InitWindows(10, 10, 20, 50, 20);
  PlaceMousePointer(1, 1);
  SelectSuiteTextMode();
  PaintSuiteFrame("Biblioth\x8Aque d'outils", 0);
}

// Writes text on interior row `row` of the current window, from its first column.
void WriteLine(int row, const std::string& text) {
  const Window* win = FindWindow(CurrentWindow());
  const int width = win->right - win->left + 1;
  std::string shown = text.substr(0, static_cast<size_t>(width));
  shown.resize(static_cast<size_t>(width), ' ');
  HideMousePointer();
  platform::WriteAt(win->top + row - 1, win->left, shown, win->text_fg, win->text_bg, false);
  ShowMousePointer();
}

void PaintRow(int w, int row, int fg, int bg) {
  const Window* win = FindWindow(w);
  HideMousePointer();
  for (int c = win->left; c <= win->right; ++c) {
    platform::Cell cell = platform::GetCell(win->top + row - 1, c);
    cell.attr = platform::AttributeOf(fg, bg);
    platform::PutCell(win->top + row - 1, c, cell);
  }
  ShowMousePointer();
}

void ShowResult(const std::vector<std::string>& lines) {
  for (int i = 0; i < kResultRows; ++i)
    WriteLine(kFirstResultRow + i, i < static_cast<int>(lines.size()) ? "  " + lines[i] : "");
}

std::string LineEndName(const std::string& line_end) {
  return line_end == "\r\n" ? "CR LF (13 10)" : line_end == "\r" ? "CR (13)" : "?";
}

void RunDeviceChooser() {
  std::string device = "(inchang\x82)", line_end;
  const int16_t result =
      ChooseOutputDevice(device, line_end, "Sortie", "LISTE.TXT", "C:\\GEDCOM\\");
  ShowResult({"ChooseOutputDevice = " + std::to_string(result) +
                  (result == -1 ? " (on continue)" : " (annul\x82)"),
              "P\x82riph\x82rique : " + device, "Fin de ligne : " + LineEndName(line_end)});
}

// A one-line text entry in its own window: printable characters, Backspace, Enter to accept,
// Escape to give up (false). The window's 60 columns hold a prompt of up to 58 characters
// between blanks.
bool ReadText(const std::string& title, const std::string& prompt, std::string& text) {
  const int w = NextFreeWindow();
  if (w == 0) return false;
  OpenWindow(w, 11, 11, 13, 70, kBlack, kLightGrey, kBlack, kLightGrey, kBrightWhite, kFixedPlace,
             kNoCloseBox, kFixedSize, kModal, kBorderSingleShadow, title);
  WriteLine(1, " " + prompt);
  const size_t max_length = 40;
  text.clear();
  for (;;) {
    WriteLine(3, " " + text + "_");
    const platform::InputEvent in = platform::NextInput(platform::InputWanted::kKeys);
    const std::string& key = in.key;
    if (key == "\r" || key == "\x1b") {
      CloseWindow(w);
      return key == "\r";
    }
    if (key == "\b" || key == "\x7f") {
      if (!text.empty()) text.pop_back();
    } else if (key.size() == 1 && static_cast<uint8_t>(key[0]) >= 32 && key[0] != 127 &&
               text.size() < max_length) {
      text += key;
    }
  }
}

void RunDateNormaliser() {
  std::string date;
  if (!ReadText("Date",
                "Tapez une date (par exemple 12 JAN 1850), puis Entr\x82"
                "e :",
                date)) {
    ShowResult({"NormalizeDate : abandon"});
    return;
  }
  const std::string given = date;
  const std::string normal = NormalizeDate(date);
  ShowResult({"Texte donn\x82 : " + given, "NormalizeDate = " + normal,
              "Texte apr\x8As l'appel : " + date});
}

// Waits for a key or a click. A button already held (the press that chose the day) must be
// released and pressed again.
void WaitForKeyOrClick() {
  int row = 0, col = 0;
  bool left = false, right = false;
  PollMouse(row, col, left, right);  // a button held now is no press
  bool pressed = false;
  for (;;) {
    const platform::InputEvent in = platform::NextInput();
    if (in.kind == platform::InputEvent::kKey) return;
    if (in.kind == platform::InputEvent::kPress) pressed = true;
    if (in.kind == platform::InputEvent::kRelease && pressed) return;
  }
}

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void RunRepublicanConverter() {
  const int free_before = FreeWindowCount();
  ConvertRepublicanDate();
  const int opened = free_before - FreeWindowCount();
  std::string line;
  if (opened == 4) {
    const Window* result = FindWindow(CurrentWindow());
    for (int c = result->left; c <= result->right; ++c)
      line.push_back(static_cast<char>(platform::GetCell(result->top + 1, c).ch));
    const int w = NextFreeWindow();
    if (w != 0) {
      OpenWindow(w, 22, 21, 22, 60, kBlack, kLightGrey, kBlack, kLightGrey, kBrightWhite,
                 kFixedPlace, kNoCloseBox, kFixedSize, kModal, kBorderSingle, "");
      PrintInWindow(kPrintCentred, "Touche ou clic : retour au menu");
    }
    FlushKeyboard();  // keys typed during the choices were not for us
    WaitForKeyOrClick();
  }
  while (FreeWindowCount() < free_before) CloseWindow(CurrentWindow());
  if (opened == 4)
    ShowResult({"ConvertRepublicanDate :", Trimmed(line)});
  else
    ShowResult({"ConvertRepublicanDate : rien de converti"});
}

// Cuts text into lines of at most width characters.
std::vector<std::string> Wrapped(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size(); at += width) lines.push_back(text.substr(at, width));
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// The picker starts where the last call left its specification. A chosen file shows as its
// directory, then its 40-column entry line.
void RunFilePicker() {
  static std::string specification = "*.*";
  const std::string result = PickFile(specification, "Choix d'un fichier");
  std::vector<std::string> lines;
  if (result.size() < kEntryLineWidth) {
    lines.push_back("PickFile = \"\" (annul\x82)");
  } else {
    lines.push_back("PickFile =");
    const size_t directory = result.size() - kEntryLineWidth;
    for (const std::string& line : Wrapped(result.substr(0, directory), 56)) lines.push_back(line);
    lines.push_back(result.substr(directory));
  }
  lines.push_back(
      "Sp\x82"
      "cification : " +
      specification.substr(0, 40));
  ShowResult(lines);
}

// True when the user confirmed the end.
bool RunExitQuestion() {
  const int16_t result = ConfirmExit();
  if (result == -1) return true;
  ShowResult({"ConfirmExit = " + std::to_string(result) + " : le programme continue"});
  return false;
}

// The menu's answer: an item chosen by its digit, by Enter on the highlighted item, or by a
// click on it; Escape asks the end-of-program question.
int ChooseItem(int w, int& highlight) {
  const Window* win = FindWindow(w);
  int row = 0, col = 0;
  bool left = false, right = false;
  PollMouse(row, col, left, right);  // a button held now is no press
  int pressed = 0;
  const int count = static_cast<int>(kItems.size());
  auto item_at = [&](int r, int c) {
    const int item = r - win->top + 1 - kFirstItemRow + 1;
    return c >= win->left && c <= win->right && item >= 1 && item <= count ? item : 0;
  };
  auto move_to = [&](int item) {
    PaintRow(w, kFirstItemRow + highlight - 1, win->text_fg, win->text_bg);
    highlight = item;
    PaintRow(w, kFirstItemRow + highlight - 1, 15, 1);
  };
  move_to(highlight);
  for (;;) {
    const platform::InputEvent in = platform::NextInput();
    const std::string& key = in.key;
    if (in.kind == platform::InputEvent::kKey) {
      if (key == "\r") return highlight;
      if (key == "\x1b") return kExit;
      if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + count) return key[0] - '0';
      if (key.size() == 2 && key[0] == '\0') {
        const uint8_t scan = static_cast<uint8_t>(key[1]);
        if (scan == platform::scan::kUp && highlight > 1) move_to(highlight - 1);
        if (scan == platform::scan::kDown && highlight < count) move_to(highlight + 1);
        if (scan == platform::scan::kHome) move_to(1);
        if (scan == platform::scan::kEnd) move_to(count);
      }
    } else if (in.kind == platform::InputEvent::kPress) {
      pressed = item_at(in.row, in.col);
      if (pressed != 0) move_to(pressed);
    } else if (in.kind == platform::InputEvent::kRelease && pressed != 0) {
      if (item_at(in.row, in.col) == pressed) return pressed;
      pressed = 0;
    }
  }
}

constexpr char kUsage[] =
    "Usage: outils [--help | --version]\n"
    "\n"
    "Opens, from a menu, each dialog of the suite's tools library (the output device, a date\n"
    "to normalise, the Republican calendar, the file picker) and shows what it answered.\n"
    "Every dialog waits for a person: run it in a terminal.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  // Nothing is read, written or drawn before the command line is settled.
  if (argc > 1) {
    const std::string_view first = argv[1];
    if (argc == 2 && first == "--help") return std::fputs(kUsage, stdout) < 0;
    if (argc == 2 && first == "--version")
      return std::fputs(platform::VersionLine("outils").c_str(), stdout) < 0;
    std::fprintf(stderr, "outils: unknown argument '%s'\nUsage: outils [--help | --version]\n",
                 platform::EscapeTerminalControls(std::string(first)).c_str());
    return 2;
  }
  platform::StartConsole("outils", platform::WithoutTerminal::kCallerReports);
  if (!platform::HasTerminal()) {
    std::fprintf(stderr,
                 "outils: %s; every dialog of this program waits for a person at the keyboard or "
                 "the mouse, so run it in a terminal.\n",
                 platform::NoTerminalReason().c_str());
    return 1;
  }
  SetUpScreen();

  const int menu = NextFreeWindow();
  OpenWindow(menu, kMenuTop, kMenuLeft, kMenuBottom, kMenuRight, kBlack, kLightGrey, kBlack,
             kLightGrey, kBrightWhite, kFixedPlace, kNoCloseBox, kFixedSize, kModeless,
             kBorderSingleShadow, "Outils");
  for (size_t i = 0; i < kItems.size(); ++i)
    WriteLine(kFirstItemRow + static_cast<int>(i), "  " + kItems[i]);
  DrawWindowSeparator(kSeparatorRow);
  WriteLine(kHelpRow,
            "  Chiffre, fl\x8A"
            "ches et Entr\x82"
            "e, ou clic.  Echap : fin.");
  ShowResult({"Choisissez un outil."});

  int highlight = 1;
  for (;;) {
    switch (ChooseItem(menu, highlight)) {
      case kDevice:
        RunDeviceChooser();
        break;
      case kDate:
        RunDateNormaliser();
        break;
      case kRepublican:
        RunRepublicanConverter();
        break;
      case kFile:
        RunFilePicker();
        break;
      default:
        if (RunExitQuestion()) {
          platform::RestoreTerminal();
          return 0;
        }
        break;
    }
  }
}
