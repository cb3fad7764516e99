#pragma once
// A small model of a terminal with autowrap off, for checking what the renderer sends: it
// understands exactly the sequences the renderer may use and records everything else as a
// violation, so a test sees both what the user would see and any byte that should not be there.
// Erasing (ED, EL) fills with the current colours, as terminals with background colour erase do.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct Colour {
  enum Kind { kDefault, kRgb, kIndexed } kind = kDefault;
  uint32_t value = 0;  // 0xRRGGBB or palette index
  bool operator==(const Colour&) const = default;
};

struct Cell {
  std::string glyph = " ";
  Colour fg, bg;
  bool blink = false;
};

struct Terminal {
  int rows, cols;
  std::vector<Cell> cells;
  int cursor_row = 1, cursor_col = 1;
  Colour fg, bg;
  bool blink = false;
  // Glyphs this terminal draws two columns wide (as some do with the PC symbols).
  std::set<std::string> wide_glyphs;
  // What went wrong: raw control bytes, unknown sequences, moves or writes off the screen.
  std::vector<std::string> violations;
  int glyphs_written = 0;  // cells written by the last Feed
  int cells_erased = 0;    // cells blanked by erase sequences in the last Feed

  Terminal(int r, int c) : rows(r), cols(c), cells(static_cast<size_t>(r * c)) {}
  Cell& At(int row, int col) { return cells[static_cast<size_t>((row - 1) * cols + (col - 1))]; }
  void Feed(std::string_view bytes);
};

// Readable form of bytes for failure messages: ESC as \e, other controls as \xNN.
std::string Printable(std::string_view bytes);

}  // namespace vt
