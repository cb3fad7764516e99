/*
 * Shows a modal alert window with text and one to three push buttons, and blocks until the user
 * answers. ShowAlert opens the window, prints the text, lays out the buttons and hands them to
 * WaitForAnswer, which runs the input loop until a button is chosen or the alert is dismissed. The
 * result is the number of the chosen button, or 0 for Escape, the close box or no free window. The
 * buttons must be placed before the loop starts, since drawing and mouse hits both use their
 * columns.
 */
#include "ui/alert.h"

#include <string_view>
#include <vector>

#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/windows.h"

namespace {

// Alerts are black on light grey with bright white default marks.
constexpr int kTextFg = platform::kBlack, kTextBg = platform::kLightGrey;
constexpr int kFrameFg = platform::kBlack, kFrameBg = platform::kLightGrey;
constexpr int kHighlight = platform::kBrightWhite;

struct AlertButton {
  std::string caption;
  int number;  // 1 to 3, as the caller gave it
  int col;     // interior column of its "<"
};

// Empty pieces are kept, so "a||b" gives "a", "" and "b", and an empty text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t bar = text.find('|', start);
    if (bar == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, bar - start));
    start = bar + 1;
  }
}

// Even spacing: the free room is shared into (buttons + 1) equal gaps; the group of buttons and
// the gaps between them is centred, an odd cell going to the right.
void PlaceButtons(std::vector<AlertButton>& buttons, int width) {
  const int n = static_cast<int>(buttons.size());
  int total = 0;
  for (const AlertButton& b : buttons) total += PushButtonWidth(b.caption);
  // With width 41 and two buttons 8 wide, total is 16, gap is 25 / 3 = 8 and group is 24, so the
  // buttons start at columns 10 and 26.
  int gap = (width - total) / (n + 1);
  if (gap < 0) gap = 0;
  const int group = total + gap * (n - 1);
  int col = 1 + (width - group + 1) / 2;
  for (AlertButton& b : buttons) {
    b.col = col;
    col += PushButtonWidth(b.caption) + gap;
  }
}

// Both are negative so that they can't be mistaken for a button index, which counts from 0.
constexpr int kNone = -1, kCloseBox = -2;

int Target(int w, const std::vector<AlertButton>& buttons, int button_row, int row, int col) {
  if (IsOnCloseBox(w, row, col)) return kCloseBox;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (IsOnPushButton(w, button_row, buttons[i].col, buttons[i].caption, row, col))
      return static_cast<int>(i);
  return kNone;
}

// Needs at least one button, because Enter reads buttons[highlight] unchecked.
int WaitForAnswer(int w, const std::vector<AlertButton>& buttons, int button_row) {
  const int n = static_cast<int>(buttons.size());
  int highlight = 0;
  auto draw = [&](int i, int state) {
    DrawPushButton(w, button_row, buttons[i].col, buttons[i].caption, state);
  };
  for (int i = 0; i < n; ++i) draw(i, i == highlight ? kPushDefault : kPushNormal);

  // A button already held when the alert opens belongs to an earlier click: this read makes it
  // no press for the loop below.
  int row = 0, col = 0;
  bool left = false, right = false;
  PollMouse(row, col, left, right);
  int pressed = kNone;
  for (;;) {
    const platform::InputEvent in = platform::NextInput();
    if (in.kind == platform::InputEvent::kKey) {
      const std::string& key = in.key;
      if (key == "\r") return buttons[highlight].number;
      if (key == "\x1b") return 0;
      const bool tab = key == "\t";
      // The key is a zero byte followed by a scan code, hence the size test and the comparison
      // byte by byte.
      const bool back_tab =
          key.size() == 2 && key[0] == '\0' && key[1] == platform::scan::kShiftTab;
      if ((tab || back_tab) && n > 1) {
        draw(highlight, kPushNormal);
        // Adding n - 1 steps back without going negative: with three buttons, 0 becomes (0 + 2) %
        // 3 = 2.
        highlight = (highlight + (tab ? 1 : n - 1)) % n;
        draw(highlight, kPushDefault);
      }
    } else if (in.kind == platform::InputEvent::kPress) {
      pressed = Target(w, buttons, button_row, in.row, in.col);
      if (pressed >= 0) draw(pressed, kPushPressed);
    } else if (in.kind == platform::InputEvent::kRelease && pressed != kNone) {
      const int released = Target(w, buttons, button_row, in.row, in.col);
      // A click counts only if press and release hit the same target; dragging off a button
      // cancels it and restores its look.
      if (released == pressed) return pressed == kCloseBox ? 0 : buttons[pressed].number;
      if (pressed >= 0) draw(pressed, pressed == highlight ? kPushDefault : kPushNormal);
      pressed = kNone;
    }
  }
}

}  // namespace

int ShowAlert(int mode, const std::string& text, int top, int left, int bottom, int right,
              const std::string& button1, const std::string& button2, const std::string& button3,
              const std::string& title) {
  const int w = NextFreeWindow();
  if (w == 0) return 0;
  OpenWindow(w, top, left, bottom, right, kTextFg, kTextBg, kFrameFg, kFrameBg, kHighlight,
             kMovable, kClosable, kFixedSize, kModal, kBorderSingleShadow, title);
  const int height = bottom - top + 1;
  const int width = right - left + 1;

  const std::vector<std::string> lines = SplitLines(text);
  // The last two rows are kept for the separator and the buttons; lines beyond text_rows are
  // dropped.
  const int text_rows = height - 2;
  for (int i = 0; i < static_cast<int>(lines.size()) && i < text_rows; ++i)
    PrintInWindow(mode, lines[i]);
  if (height >= 2) DrawWindowSeparator(height - 1);

  std::vector<AlertButton> buttons;
  buttons.push_back({button1.empty() ? std::string("OK") : button1, 1, 0});
  if (!button2.empty()) buttons.push_back({button2, 2, 0});
  // Numbers follow the parameters, not the position: with button2 empty, the third caption still
  // answers 3.
  if (!button3.empty()) buttons.push_back({button3, 3, 0});
  PlaceButtons(buttons, width);

  const int answer = WaitForAnswer(w, buttons, height);
  CloseWindow(w);
  return answer;
}
