#pragma once
// The emulated 80 x 25 colour text screen: code page 437 cells, a cursor, the text colours,
// the 16-entry palette of 6-bit EGA colours and the border colour. Plain state in memory: writing
// here draws nothing. The terminal session (console.h) shows it when there is a terminal, at the
// points where the program waits or polls for input, and where it presents explicitly.
#include <array>
#include <cstdint>
#include <string_view>

namespace platform {

constexpr int kRows = 25;
constexpr int kCols = 80;

// The 16 text colours by their names on the PC: foregrounds 0-15 (kBlink added: 16-31, the same
// colour blinking), backgrounds 0-7.
enum TextColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
  kBlink = 16,
};

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

// Columns [first, last] of a row changed since the renderer last took the damage; first > last
// means the row is clean.
struct RowDamage {
  int first = kCols + 1;
  int last = 0;
};

struct Screen {
  std::array<Cell, kRows * kCols> cells;
  std::array<RowDamage, kRows> damage;
  // Cursor, 1-based. cursor_col == kCols + 1 means "past the last column": the next character
  // written wraps first, so filling column 80 of row 25 does not scroll.
  int cursor_row = 1;
  int cursor_col = 1;
  int fg = 7;                       // 0-31; 16-31 blink
  int bg = 0;                       // 0-7
  std::array<uint8_t, 16> palette;  // EGA 6-bit colour value of each attribute colour
  uint8_t border = 0;               // EGA 6-bit colour value of the overscan area
  bool palette_changed = true;      // palette or border changed: the renderer redraws everything
  // Something was written or a colour set since the reset: until then the terminal session shows
  // no frame, so that a terminal is not first blanked and then painted over.
  bool painted = false;
};

// The process-wide screen.
Screen& TheScreen();

// Back to power-on state: blank grey on black, standard palette, black border, cursor home.
void ResetScreen();

// Attribute byte for a foreground 0-31 and a background 0-7:
// background * 16 + foreground mod 16, plus 128 for a blinking foreground (16-31).
uint8_t AttributeOf(int fg, int bg);

// The standard palette entry for attribute colour i (0-15).
uint8_t StandardPaletteValue(int i);

struct Rgb {
  uint8_t r, g, b;
};
// 6-bit EGA colour (bits low to high: blue 2/3, green 2/3, red 2/3, blue 1/3, green 1/3,
// red 1/3) to 24-bit colour.
Rgb EgaToRgb(uint8_t ega);

// Text state, as the BASIC-style screen statements see it. Positions outside the screen and
// colours outside their range are "Illegal function call" on the fatal path.
void SetTextColour(int fg, int bg);
void Locate(int row, int col);
// Writes text at the cursor in the current colours, wrapping at column 80 and scrolling when
// text goes past row 25. With line_end the cursor then moves to column 1 of the next row
// (scrolling at row 25).
void PrintText(std::string_view text, bool line_end);
// Locate + SetTextColour + PrintText.
void WriteAt(int row, int col, std::string_view text, int fg, int bg, bool line_end);
// Clears the whole screen in the current colours, cursor home.
void ClearScreen();

// Raw cell access (1-based, out-of-range reads give a blank cell and writes are ignored).
Cell GetCell(int row, int col);
void PutCell(int row, int col, Cell cell);

// The video calls: the 80 x 25 colour text mode (grey on black, the screen cleared, the
// palette and the border kept), one palette entry (0-15) set to an EGA colour, and the border
// (overscan) colour. EGA values keep their low 6 bits.
void SelectTextMode();
void SetPaletteEntry(int entry, uint8_t ega);
void SetBorderValue(uint8_t ega);

// Text of a row's characters (1-based), handy for tests and reports.
std::string_view RowText(int row, char (&buffer)[kCols + 1]);

}  // namespace platform
