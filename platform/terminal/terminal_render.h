#pragma once
// Turns the emulated screen into the bytes that show it on a terminal. Pure: no I/O, no clock,
// no globals; the console (console.cpp) owns the terminal and writes what this produces.
//
// Sequences used (ECMA-48 / xterm, https://invisible-island.net/xterm/ctlseqs/ctlseqs.html):
//   CSI r;c H (CUP), CSI n A/B/C/D (CUU/CUD/CUF/CUB), CSI n G (CHA), CSI n E (CNL),
//   CSI J / CSI 1 J (ED below / above), CSI K / CSI 1 K (EL right / left) for the border area,
//   which rely on background colour erase (the erased cells take the current background),
//   SGR 38;2;r;g;b / 48;2;r;g;b (24-bit), 38;5;n / 48;5;n (256 colours), 30-37/90-97 and
//   40-47/100-107 (16 colours), 5 / 25 (blink on / off).
// No other control byte is ever produced: every cell goes out as its code page 437 glyph.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"

namespace platform {

enum class ColourMode { kTrueColour, k256, k16 };

// GEDCOM_TXT_COLOURS: "256" or "16" step down for terminals without 24-bit colour; anything
// else (or nullptr) keeps 24-bit colour.
ColourMode ColourModeFromSetting(const char* value);

// One cell as the terminal shows it.
struct ShownCell {
  uint8_t ch = 0;
  uint8_t attr = 0;
  bool pointer = false;  // drawn inverted: the mouse pointer stands on it
  bool operator==(const ShownCell&) const = default;
};

// What the terminal shows and where its cursor and pen stand, as far as we know. The console
// keeps one for the life of the session; setting `valid` to false forces a full redraw (after a
// resize, a stop and continue, or anything else that may have changed the terminal behind us).
struct FrontBuffer {
  bool valid = false;
  int term_rows = 0, term_cols = 0;
  ColourMode mode = ColourMode::kTrueColour;
  std::array<ShownCell, kRows * kCols> cells{};
  // The cell the pointer was drawn on (1-based screen row/col), row 0 when none.
  int pointer_row = 0, pointer_col = 0;
  // Terminal cursor (1-based terminal row/col); 0 when unknown.
  int cursor_row = 0, cursor_col = 0;
  // Pen last sent; pen_known false when the terminal's SGR state is unknown.
  bool pen_known = false;
  uint32_t pen_fg = 0, pen_bg = 0;
  bool pen_blink = false;
};

// Where the 80 x 25 screen stands on a terminal of the given size: the offset of screen cell
// (1, 1) minus one. Centred on both axes in a larger terminal; 0 on an axis that is too small
// (the top-left part is shown, clipped).
struct ScreenOffset {
  int row = 0, col = 0;
};
ScreenOffset ScreenOffsetFor(int term_rows, int term_cols);

// Whether `text` (UTF-8 lines, each ended by "\n"), written from column 1 of the row below the
// screen once the terminal is given back with autowrap on, stays below the screen and moves none
// of it: every line, wrapped at term_cols, and the row the cursor ends on must lie within the
// terminal, else the terminal scrolls the screen up. A line's width is its count of characters.
// False when no row lies below the screen (a terminal of 25 rows or fewer).
bool TextFitsBelowScreen(std::string_view text, int term_rows, int term_cols);

// The screen cell under the mouse pointer, or {0, 0} when the pointer is not shown (no driver,
// or hidden).
struct PointerCell {
  int row = 0, col = 0;
};
PointerCell VisiblePointerCell(const MouseState& mouse);

// Appends to `out` what brings the terminal from `front` to `screen` (with the pointer of
// `mouse`), and updates `front` to match. A full redraw (the screen's cells, and the border area
// erased in the border colour, so that its size does not grow with the terminal's) happens when
// `front` is not valid, when the terminal size or colour mode differs from the last frame, or when
// screen.palette_changed is set; otherwise only cells that differ from `front` within the damaged
// spans (and the old and new pointer cells) are sent. Takes the screen's damage (all rows clean
// afterwards) and clears palette_changed. term_rows / term_cols must be at least 1.
void RenderFrame(Screen& screen, const MouseState& mouse, FrontBuffer& front, int term_rows,
                 int term_cols, ColourMode mode, std::string& out);

}  // namespace platform
