// The Republican calendar converter dialog: three list windows and the result window.
#include "tools/republican_dialog.h"

#include <functional>
#include <vector>

#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"
#include "tools/republican_calendar.h"
#include "tools/screen_mouse_keyboard.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

using platform::kBlack;
using platform::kBrightWhite;
using platform::kDarkGrey;
using platform::kLightBlue;
using platform::kLightGrey;

// The windows' interior rectangles (screen rows and columns).
constexpr int kListTop = 4, kYearLeft = 3, kYearRight = 14, kYearBottom = 19;
constexpr int kMonthLeft = 19, kMonthRight = 36, kMonthBottom = 19;
constexpr int kDayLeft = 41, kDayRight = 78, kDayBottom = 16;
constexpr int kResultTop = 6, kResultLeft = 10, kResultBottom = 9, kResultRight = 71;

// Number lines of the day grid, and the first inner column of each cell.
constexpr int kGridFirstLineRow = 6, kGridLineStep = 2, kGridFirstCellCol = 46, kGridCellStep = 5,
              kGridCellWidth = 4, kGridCells = 6;

const char* const kGridTop =
    "\xDA\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC2"
    "\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xBF";
const char* const kGridSeparator =
    "\xC3\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4"
    "\xC5\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xB4";
const char* const kGridBottom =
    "\xC0\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4"
    "\xC1\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xD9";

std::string GridNumberLine(int first_day) {
  std::string line = "\xB3";
  for (int k = 0; k < kGridCells; ++k) {
    const int day = first_day + k;
    line += " ";
    line += static_cast<char>('0' + day / 10);
    line += static_cast<char>('0' + day % 10);
    line += " \xB3";
  }
  return line;
}

int OpenListWindow(int top, int left, int bottom, int right, const char* title) {
  const int w = NextFreeWindow();
  OpenWindow(w, top, left, bottom, right, kBlack, kLightGrey, kBlack, kLightGrey, kBrightWhite,
             kFixedPlace, kNoCloseBox, kFixedSize, kModeless, kBorderSingle, title);
  return w;
}

// Where a choice shows on screen: a list row, or the inner columns of a grid cell.
struct ItemPlace {
  int row, first_col, last_col;
};

struct Choice {
  int16_t count;                              // items 1..count
  std::function<ItemPlace(int16_t)> place;    // where item i is
  std::function<int16_t(int, int)> at_mouse;  // item under a press at (row, col), or 0
  int16_t up_down_step;                       // Up and Down move by this many items
  bool left_right;                            // Left and Right move by one item
};

void PaintItem(const Choice& choice, int16_t item, uint8_t attr) {
  const ItemPlace p = choice.place(item);
  HideMousePointer();
  for (int c = p.first_col; c <= p.last_col; ++c) {
    platform::Cell cell = platform::GetCell(p.row, c);
    cell.attr = attr;
    platform::PutCell(p.row, c, cell);
  }
  ShowMousePointer();
}

// The item that a key moves the highlight bar to, or `item` itself.
int NextItem(const Choice& choice, int item, uint8_t scan_code) {
  switch (scan_code) {
    case platform::scan::kUp:
      return item - choice.up_down_step;
    case platform::scan::kDown:
      return item + choice.up_down_step;
    case platform::scan::kLeft:
      return choice.left_right ? item - 1 : item;
    case platform::scan::kRight:
      return choice.left_right ? item + 1 : item;
    case platform::scan::kHome:
      return 1;
    case platform::scan::kEnd:
      return choice.count;
    default:
      return item;
  }
}

// One choice, by the mouse or the keys, whichever the user takes. The mouse: a press, or a drag
// with the button down, onto an item chooses it; the pointer is moved away first, so a button
// still held from the choice before chooses nothing until it is dragged onto an item. The keys:
// a highlight bar moved by the arrows, Home and End, Enter chooses it. Escape gives 0 at every
// stage. Keys typed before the choice began are thrown away.
int16_t Choose(const Choice& choice) {
  const uint8_t normal = platform::AttributeOf(0, 7);
  const uint8_t bar = platform::AttributeOf(15, 0);
  PlaceMousePointer(1, 1);
  FlushKeyboard();
  int16_t item = 1;
  PaintItem(choice, item, bar);
  for (;;) {
    const platform::InputEvent in = platform::NextInput();
    if (in.kind != platform::InputEvent::kKey) {
      if (!in.left) continue;
      const int16_t pointed = choice.at_mouse(in.row, in.col);
      if (pointed < 1 || pointed > choice.count) continue;
      PaintItem(choice, item, normal);
      return pointed;
    }
    if (in.key == "\r") {
      PaintItem(choice, item, normal);
      return item;
    }
    if (in.key == "\x1b") return 0;
    if (in.key.size() != 2 || in.key[0] != '\0') continue;
    const int next = NextItem(choice, item, static_cast<uint8_t>(in.key[1]));
    if (next < 1 || next > choice.count || next == item) continue;
    PaintItem(choice, item, normal);
    item = static_cast<int16_t>(next);
    PaintItem(choice, item, bar);
  }
}

// Item k of a list lies on screen row kListTop + k (interior row 1 is blank).
Choice ListChoice(int16_t count, int left, int right) {
  Choice c;
  c.count = count;
  c.place = [=](int16_t item) { return ItemPlace{kListTop + item, left, right}; };
  c.at_mouse = [=](int row, int col) {
    return static_cast<int16_t>(col >= left && col <= right ? row - kListTop : 0);
  };
  c.up_down_step = 1;
  c.left_right = false;
  return c;
}

// Only a press inside a cell's inner columns, on a number line, chooses a day: a press on a
// frame line or between the cells chooses nothing.
Choice DayChoice(int16_t days) {
  Choice c;
  c.count = days;
  c.place = [](int16_t day) {
    const int line = (day - 1) / kGridCells, cell = (day - 1) % kGridCells;
    const int first = kGridFirstCellCol + cell * kGridCellStep;
    return ItemPlace{kGridFirstLineRow + line * kGridLineStep, first, first + kGridCellWidth - 1};
  };
  const int lines = (days + kGridCells - 1) / kGridCells;
  c.at_mouse = [lines](int row, int col) -> int16_t {
    const int line_offset = row - kGridFirstLineRow;
    if (line_offset < 0 || line_offset % kGridLineStep != 0) return 0;
    const int line = line_offset / kGridLineStep;
    if (line >= lines) return 0;
    const int col_offset = col - kGridFirstCellCol;
    if (col_offset < 0 || col_offset % kGridCellStep >= kGridCellWidth) return 0;
    const int cell = col_offset / kGridCellStep;
    if (cell >= kGridCells) return 0;
    return static_cast<int16_t>(line * kGridCells + cell + 1);
  };
  c.up_down_step = kGridCells;
  c.left_right = true;
  return c;
}

void CloseAll(const std::vector<int>& windows) {
  for (auto it = windows.rbegin(); it != windows.rend(); ++it) CloseWindow(*it);
}

}  // namespace

void ConvertRepublicanDate() {
  if (FreeWindowCount() < 4) return;
  std::vector<int> opened;

  opened.push_back(OpenListWindow(kListTop, kYearLeft, kYearBottom, kYearRight, "ANS"));
  PrintInWindow(kPrintCentred, "");
  for (int16_t y = 1; y <= kRepublicanYears; ++y)
    PrintInWindow(kPrintCentred, RepublicanYearName(y));
  const int16_t year = Choose(ListChoice(kRepublicanYears, kYearLeft, kYearRight));
  if (year == 0) return CloseAll(opened);

  opened.push_back(OpenListWindow(kListTop, kMonthLeft, kMonthBottom, kMonthRight, "MOIS"));
  PrintInWindow(kPrintCentred, "");
  const int16_t months = RepublicanMonthCount(year);
  for (int16_t m = 1; m <= months; ++m) PrintInWindow(kPrintCentred, RepublicanMonthName(m));
  const int16_t month = Choose(ListChoice(months, kMonthLeft, kMonthRight));
  if (month == 0) return CloseAll(opened);

  opened.push_back(OpenListWindow(kListTop, kDayLeft, kDayBottom, kDayRight, "JOURS"));
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, kGridTop);
  const int16_t days = month == kComplementaryDays ? 6 : 30;
  for (int first = 1; first <= days; first += kGridCells) {
    if (first > 1) PrintInWindow(kPrintCentred, kGridSeparator);
    PrintInWindow(kPrintCentred, GridNumberLine(first));
  }
  PrintInWindow(kPrintCentred, kGridBottom);
  const int16_t day = Choose(DayChoice(days));
  if (day == 0) return CloseAll(opened);

  OpenWindow(NextFreeWindow(), kResultTop, kResultLeft, kResultBottom, kResultRight, kLightBlue,
             kDarkGrey, kLightBlue, kDarkGrey, kBrightWhite, kFixedPlace, kNoCloseBox, kFixedSize,
             kModeless, kBorderSingle, "Date Convertie");
  PrintInWindow(kPrintCentred, "");
  PrintInWindow(kPrintCentred, RepublicanResultLine(year, month, day));
}
