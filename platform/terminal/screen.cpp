/*
 * Holds the text screen as one global grid of cells, which the drawing calls edit in memory while
 * widening a range of changed columns per row for the renderer. Text flows from the cursor in the
 * current colours, wrapping and scrolling through NewLine. Public calls that touch the state go
 * through TheScreen first, directly or by way of another call, because the first use must reset
 * the screen before its palette and cells mean anything.
 */
#include "platform/terminal/screen.h"

#include <algorithm>
#include <string>

#include "platform/host/fatal.h"

namespace platform {
namespace {

Screen g_screen;
bool g_initialised = false;

constexpr std::array<uint8_t, 16> kStandardPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                      56, 57, 58, 59, 60, 61, 62, 63};

// Does no range check, so callers must pass a row of 1-25 and a column of 1-80; row 2, column 1 is
// index 80.
Cell& At(int row, int col) {
  return g_screen.cells[(row - 1) * kCols + (col - 1)];
}

// Only widens the range: a clean row holds first 81 and last 0, so the first call sets both ends.
// Marking columns 5 and 9 separately gives 5-9, including the unchanged cells between.
void Damage(int row, int first, int last) {
  g_screen.painted = true;
  RowDamage& d = g_screen.damage[row - 1];
  if (first < d.first) d.first = first;
  if (last > d.last) d.last = last;
}

void DamageAll() {
  for (int r = 1; r <= kRows; ++r) Damage(r, 1, kCols);
}

void ScrollUpOne() {
  // Runs from the top down so that each row is copied before it is overwritten.
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kCols; ++c) At(r, c) = At(r + 1, c);
  const Cell blank{' ', AttributeOf(g_screen.fg, g_screen.bg)};
  for (int c = 1; c <= kCols; ++c) At(kRows, c) = blank;
  DamageAll();
}

// Moves the cursor to column 1 of the next row, scrolling at the last row.
void NewLine() {
  g_screen.cursor_col = 1;
  if (g_screen.cursor_row == kRows)
    ScrollUpOne();
  else
    ++g_screen.cursor_row;
}

}  // namespace

Screen& TheScreen() {
  if (!g_initialised) ResetScreen();
  return g_screen;
}

void ResetScreen() {
  g_initialised = true;
  g_screen.cells.fill(Cell{' ', 0x07});
  g_screen.palette = kStandardPalette;
  g_screen.border = 0;
  g_screen.fg = 7;
  g_screen.bg = 0;
  g_screen.cursor_row = 1;
  g_screen.cursor_col = 1;
  g_screen.palette_changed = true;
  DamageAll();
  // Has to follow DamageAll, which sets painted through Damage.
  g_screen.painted = false;
}

// Foreground 20 on background 1 gives 16 + 4 + 128 = 148.
uint8_t AttributeOf(int fg, int bg) {
  return static_cast<uint8_t>((bg & 7) * 16 + (fg & 15) + (fg >= 16 ? 128 : 0));
}

uint8_t StandardPaletteValue(int i) {
  return kStandardPalette[i & 15];
}

Rgb EgaToRgb(uint8_t ega) {
  auto level = [ega](int hi_bit, int lo_bit) {
    // Value 20 has bits 2 and 4 set, giving red 0xAA, green 0x55 and blue 0, which is brown.
    return static_cast<uint8_t>(((ega >> hi_bit) & 1) * 0xAA + ((ega >> lo_bit) & 1) * 0x55);
  };
  return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

void SetTextColour(int fg, int bg) {
  TheScreen();
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15)
    Fatal("Illegal function call",
          "text colour " + std::to_string(fg) + " on " + std::to_string(bg) + " is out of range");
  g_screen.fg = fg;
  g_screen.bg = bg & 7;
}

void Locate(int row, int col) {
  TheScreen();
  if (row < 1 || row > kRows || col < 1 || col > kCols)
    Fatal("Illegal function call", "screen position row " + std::to_string(row) + ", column " +
                                       std::to_string(col) + " is off the screen");
  g_screen.cursor_row = row;
  g_screen.cursor_col = col;
}

void PrintText(std::string_view text, bool line_end) {
  TheScreen();
  const uint8_t attr = AttributeOf(g_screen.fg, g_screen.bg);
  // Row by row: the part of the text that fits on the cursor's row is written in one go, and
  // only the cells that really change are marked for the renderer.
  while (!text.empty()) {
    // The wrap waits until another character arrives, so text ending in column 80 leaves the
    // cursor at 81 and scrolls nothing.
    if (g_screen.cursor_col > kCols) NewLine();
    const int row = g_screen.cursor_row, first = g_screen.cursor_col;
    const size_t n = std::min(text.size(), static_cast<size_t>(kCols - first + 1));
    Cell* cells = &At(row, first);
    int changed_first = -1, changed_last = -1;
    for (size_t j = 0; j < n; ++j) {
      const Cell cell{static_cast<uint8_t>(text[j]), attr};
      if (cells[j] == cell) continue;
      cells[j] = cell;
      if (changed_first < 0) changed_first = static_cast<int>(j);
      changed_last = static_cast<int>(j);
    }
    // Offsets count from the column where this piece started; a piece that changes no cell marks
    // no damage.
    if (changed_first >= 0) Damage(row, first + changed_first, first + changed_last);
    g_screen.cursor_col += static_cast<int>(n);
    text.remove_prefix(n);
  }
  if (line_end) NewLine();
}

void WriteAt(int row, int col, std::string_view text, int fg, int bg, bool line_end) {
  Locate(row, col);
  SetTextColour(fg, bg);
  PrintText(text, line_end);
}

void ClearScreen() {
  TheScreen();
  g_screen.cells.fill(Cell{' ', AttributeOf(g_screen.fg, g_screen.bg)});
  g_screen.cursor_row = 1;
  g_screen.cursor_col = 1;
  DamageAll();
}

Cell GetCell(int row, int col) {
  TheScreen();
  if (row < 1 || row > kRows || col < 1 || col > kCols) return Cell{};
  return At(row, col);
}

void PutCell(int row, int col, Cell cell) {
  TheScreen();
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  if (At(row, col) == cell) return;
  At(row, col) = cell;
  Damage(row, col, col);
}

void SelectTextMode() {
  // The colours come first because ClearScreen fills with the current ones.
  SetTextColour(7, 0);
  ClearScreen();
}

void SetPaletteEntry(int entry, uint8_t ega) {
  TheScreen();
  g_screen.palette[entry & 15] = ega & 63;
  g_screen.palette_changed = true;
  g_screen.painted = true;
}

void SetBorderValue(uint8_t ega) {
  TheScreen();
  g_screen.border = ega & 63;
  g_screen.palette_changed = true;
  g_screen.painted = true;
}

std::string_view RowText(int row, char (&buffer)[kCols + 1]) {
  for (int c = 1; c <= kCols; ++c) buffer[c - 1] = static_cast<char>(GetCell(row, c).ch);
  // The returned view points into the caller's buffer and is valid only as long as that is; the
  // closing zero is not counted in its length.
  buffer[kCols] = 0;
  return std::string_view(buffer, kCols);
}

}  // namespace platform
