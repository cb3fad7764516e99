#include "platform/terminal/terminal_render.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/host/cp437.h"

namespace platform {
namespace {

constexpr char kCsi[] = "\x1b[";

void AppendNumber(std::string& out, int n) {
  char buf[16];
  const auto result = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, result.ptr);
}

// ---- Colour encoding ----
// A pen colour is kept as the value the terminal is sent: 0xRRGGBB in 24-bit mode, the palette
// index in the 256- and 16-colour modes.

int SquaredDistance(Rgb a, int r, int g, int b) {
  return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
}

// The xterm 256-colour palette above the first 16 (which users often redefine): a 6 x 6 x 6
// cube and 24 greys.
uint32_t Nearest256(Rgb c) {
  static constexpr int kCube[6] = {0, 95, 135, 175, 215, 255};
  auto nearest_level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i)
      if (std::abs(kCube[i] - v) < std::abs(kCube[best] - v)) best = i;
    return best;
  };
  const int ri = nearest_level(c.r), gi = nearest_level(c.g), bi = nearest_level(c.b);
  const int cube_distance = SquaredDistance(c, kCube[ri], kCube[gi], kCube[bi]);
  int grey = ((c.r + c.g + c.b) / 3 - 8 + 5) / 10;
  grey = grey < 0 ? 0 : (grey > 23 ? 23 : grey);
  const int level = 8 + grey * 10;
  const int grey_distance = SquaredDistance(c, level, level, level);
  if (grey_distance < cube_distance) return static_cast<uint32_t>(232 + grey);
  return static_cast<uint32_t>(16 + ri * 36 + gi * 6 + bi);
}

// The 16 ANSI colours as a PC shows them (index bits: 1 red, 2 green, 4 blue; +8 bright).
uint32_t Nearest16(Rgb c) {
  uint32_t best = 0;
  int best_distance = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const int on = i < 8 ? 0xAA : 0xFF;
    const int off = i < 8 ? 0x00 : 0x55;
    int r = (i & 1) ? on : off, g = (i & 2) ? on : off;
    const int b = (i & 4) ? on : off;
    if (i == 3) g = 0x55;  // brown, not dark yellow
    const int d = SquaredDistance(c, r, g, b);
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<uint32_t>(i);
    }
  }
  return best;
}

uint32_t EncodeColour(uint8_t ega, ColourMode mode) {
  const Rgb c = EgaToRgb(ega);
  switch (mode) {
    case ColourMode::k256:
      return Nearest256(c);
    case ColourMode::k16:
      return Nearest16(c);
    case ColourMode::kTrueColour:
      break;
  }
  return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

void AppendColour(std::string& out, uint32_t colour, bool background, ColourMode mode) {
  switch (mode) {
    case ColourMode::kTrueColour:
      out += background ? "48;2;" : "38;2;";
      AppendNumber(out, static_cast<int>(colour >> 16));
      out += ';';
      AppendNumber(out, static_cast<int>((colour >> 8) & 0xFF));
      out += ';';
      AppendNumber(out, static_cast<int>(colour & 0xFF));
      break;
    case ColourMode::k256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(out, static_cast<int>(colour));
      break;
    case ColourMode::k16: {
      const int base = colour < 8 ? (background ? 40 : 30) : (background ? 100 - 8 : 90 - 8);
      AppendNumber(out, base + static_cast<int>(colour));
      break;
    }
  }
}

struct Pen {
  uint32_t fg = 0, bg = 0;
  bool blink = false;
};

// One frame being written: the output, the terminal state we track, and the frame's constants.
struct Frame {
  std::string& out;
  FrontBuffer& front;
  const Screen& screen;
  int term_rows, term_cols;
  ColourMode mode;
  ScreenOffset offset;
};

void SetPen(Frame& f, const Pen& pen) {
  FrontBuffer& fr = f.front;
  const bool all = !fr.pen_known;
  const bool fg = all || fr.pen_fg != pen.fg;
  const bool bg = all || fr.pen_bg != pen.bg;
  const bool blink = all || fr.pen_blink != pen.blink;
  if (!fg && !bg && !blink) return;
  f.out += kCsi;
  bool first = true;
  auto separate = [&] {
    if (!first) f.out += ';';
    first = false;
  };
  if (fg) {
    separate();
    AppendColour(f.out, pen.fg, false, f.mode);
  }
  if (bg) {
    separate();
    AppendColour(f.out, pen.bg, true, f.mode);
  }
  if (blink) {
    separate();
    f.out += pen.blink ? "5" : "25";
  }
  f.out += 'm';
  fr.pen_known = true;
  fr.pen_fg = pen.fg;
  fr.pen_bg = pen.bg;
  fr.pen_blink = pen.blink;
}

// CSI [n] final, with n left out when it is the default 1.
void AppendCsiCount(std::string& s, int n, char final_byte) {
  s += kCsi;
  if (n != 1) AppendNumber(s, n);
  s += final_byte;
}

// Moves the terminal cursor to (row, col) with the shortest sequence that the tracked cursor
// allows: absolute (CUP) always works; relative moves need the known row and column.
void MoveTo(Frame& f, int row, int col) {
  FrontBuffer& fr = f.front;
  if (fr.cursor_row == row && fr.cursor_col == col) return;
  std::string best = kCsi;
  if (row != 1 || col != 1) AppendNumber(best, row);
  if (col != 1) {
    best += ';';
    AppendNumber(best, col);
  }
  best += 'H';
  auto consider = [&best](const std::string& candidate) {
    if (candidate.size() < best.size()) best = candidate;
  };
  std::string candidate;
  if (fr.cursor_row == row) {
    candidate.clear();
    AppendCsiCount(candidate, col, 'G');
    consider(candidate);
    if (fr.cursor_col > 0) {
      candidate.clear();
      if (col > fr.cursor_col)
        AppendCsiCount(candidate, col - fr.cursor_col, 'C');
      else
        AppendCsiCount(candidate, fr.cursor_col - col, 'D');
      consider(candidate);
    }
  } else if (fr.cursor_row > 0) {
    if (fr.cursor_col == col) {
      candidate.clear();
      if (row > fr.cursor_row)
        AppendCsiCount(candidate, row - fr.cursor_row, 'B');
      else
        AppendCsiCount(candidate, fr.cursor_row - row, 'A');
      consider(candidate);
    }
    if (col == 1 && row > fr.cursor_row) {
      candidate.clear();
      AppendCsiCount(candidate, row - fr.cursor_row, 'E');
      consider(candidate);
    }
  }
  f.out += best;
  fr.cursor_row = row;
  fr.cursor_col = col;
}

// Writes one character cell at the tracked cursor position and advances the tracked cursor.
void PutGlyph(Frame& f, uint8_t ch) {
  f.out += Cp437Glyph(ch);
  FrontBuffer& fr = f.front;
  // The PC glyphs of the control codes are symbols that some terminals draw two columns wide;
  // after one of them the column is not known, and the next cell is placed explicitly. With
  // autowrap off the cursor stays on the last column after writing it.
  const bool ambiguous = (ch >= 1 && ch <= 31) || ch == 127;
  if (ambiguous || fr.cursor_col <= 0 || fr.cursor_col >= f.term_cols)
    fr.cursor_col = 0;
  else
    ++fr.cursor_col;
}

ShownCell WantedCell(const Screen& screen, PointerCell pointer, int row, int col) {
  const Cell& c = screen.cells[(row - 1) * kCols + (col - 1)];
  return ShownCell{c.ch, c.attr, pointer.row == row && pointer.col == col};
}

Pen PenFor(const Frame& f, const ShownCell& cell) {
  const uint8_t fg_ega = f.screen.palette[cell.attr & 15];
  const uint8_t bg_ega = f.screen.palette[(cell.attr >> 4) & 7];
  Pen pen;
  pen.fg = EncodeColour(cell.pointer ? bg_ega : fg_ega, f.mode);
  pen.bg = EncodeColour(cell.pointer ? fg_ega : bg_ega, f.mode);
  pen.blink = (cell.attr & 0x80) != 0;
  return pen;
}

void DrawCell(Frame& f, int row, int col, const ShownCell& cell) {
  MoveTo(f, row + f.offset.row, col + f.offset.col);
  SetPen(f, PenFor(f, cell));
  PutGlyph(f, cell.ch);
  f.front.cells[(row - 1) * kCols + (col - 1)] = cell;
}

// Last screen column that the terminal shows.
int VisibleCols(const Frame& f) {
  const int room = f.term_cols - f.offset.col;
  return room < kCols ? room : kCols;
}

// Last screen row that the terminal shows.
int VisibleRows(const Frame& f) {
  const int room = f.term_rows - f.offset.row;
  return room < kRows ? room : kRows;
}

// The area around the screen is cleared in the border colour by erase sequences, which fill with
// the current background on the terminals we target (background colour erase): the cost stays
// that of the screen's rows, whatever the terminal's size. Only the border area is erased, never
// a screen cell, so nothing of the screen blanks out while a frame is being drawn.
void EraseBorderArea(Frame& f) {
  const int top = f.offset.row, left = f.offset.col;
  const int shown_rows = VisibleRows(f);
  const int right = left + kCols + 1;  // first column right of the screen
  const bool has_right = right <= f.term_cols;
  const bool has_below = top + kRows < f.term_rows;
  if (top == 0 && left == 0 && !has_right && !has_below) return;
  Pen pen;
  pen.fg = pen.bg = EncodeColour(f.screen.border, f.mode);
  SetPen(f, pen);
  // Everything above the screen, and the left part of its first row (ED 1: from the start of
  // the terminal to the cursor).
  if (left > 0) {
    MoveTo(f, top + 1, left);
    f.out += "\x1b[1J";
  } else if (top > 0) {
    MoveTo(f, top, f.term_cols);
    f.out += "\x1b[1J";
  }
  for (int row = 1; row <= shown_rows; ++row) {
    if (left > 0 && row > 1) {
      MoveTo(f, top + row, left);
      f.out += "\x1b[1K";  // EL 1: from the start of the row to the cursor
    }
    if (has_right && !(row == shown_rows && has_below)) {
      MoveTo(f, top + row, right);
      f.out += "\x1b[K";  // EL 0: from the cursor to the end of the row
    }
  }
  // The right part of the last row and everything below the screen (ED 0).
  if (has_below) {
    if (has_right)
      MoveTo(f, top + kRows, right);
    else
      MoveTo(f, top + kRows + 1, 1);
    f.out += "\x1b[J";
  }
}

void FullRedraw(Frame& f, PointerCell pointer) {
  EraseBorderArea(f);
  const int visible_cols = VisibleCols(f);
  const int visible_rows = VisibleRows(f);
  for (int row = 1; row <= visible_rows; ++row)
    for (int col = 1; col <= visible_cols; ++col)
      DrawCell(f, row, col, WantedCell(f.screen, pointer, row, col));
  // Cells the terminal cannot show are recorded as wanted: a resize redraws everything anyway.
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      f.front.cells[(row - 1) * kCols + (col - 1)] = WantedCell(f.screen, pointer, row, col);
}

void UpdateChanged(Frame& f, PointerCell pointer) {
  const int visible_cols = VisibleCols(f);
  const int visible_rows = VisibleRows(f);
  for (int row = 1; row <= visible_rows; ++row) {
    int first = f.screen.damage[row - 1].first;
    int last = f.screen.damage[row - 1].last;
    auto include = [&](int pointer_row, int pointer_col) {
      if (pointer_row != row) return;
      if (pointer_col < first) first = pointer_col;
      if (pointer_col > last) last = pointer_col;
    };
    include(f.front.pointer_row, f.front.pointer_col);
    include(pointer.row, pointer.col);
    if (first < 1) first = 1;
    if (last > visible_cols) last = visible_cols;
    for (int col = first; col <= last; ++col) {
      const ShownCell wanted = WantedCell(f.screen, pointer, row, col);
      if (!(wanted == f.front.cells[(row - 1) * kCols + (col - 1)])) DrawCell(f, row, col, wanted);
    }
  }
}

}  // namespace

ColourMode ColourModeFromSetting(const char* value) {
  if (value == nullptr) return ColourMode::kTrueColour;
  if (std::strcmp(value, "256") == 0) return ColourMode::k256;
  if (std::strcmp(value, "16") == 0) return ColourMode::k16;
  return ColourMode::kTrueColour;
}

ScreenOffset ScreenOffsetFor(int term_rows, int term_cols) {
  ScreenOffset offset;
  if (term_rows > kRows) offset.row = (term_rows - kRows) / 2;
  if (term_cols > kCols) offset.col = (term_cols - kCols) / 2;
  return offset;
}

bool TextFitsBelowScreen(std::string_view text, int term_rows, int term_cols) {
  if (term_cols < 1) return false;
  const ScreenOffset offset = ScreenOffsetFor(term_rows, term_cols);
  const long long room = static_cast<long long>(term_rows) - offset.row - kRows;
  long long rows = 1;  // the row the cursor ends on, after the last line end
  long long width = 0;
  for (unsigned char b : text) {
    if (b == '\n') {
      rows += width == 0 ? 1 : (width + term_cols - 1) / term_cols;
      width = 0;
    } else if ((b & 0xC0) != 0x80) {  // a character starts here, not a continuation byte
      ++width;
    }
  }
  if (width > 0) rows += (width + term_cols - 1) / term_cols - 1;  // an unended last line
  return rows <= room;
}

PointerCell VisiblePointerCell(const MouseState& mouse) {
  if (!mouse.present || mouse.hide_count != 0) return {};
  auto clamp = [](int v, int hi) { return v < 1 ? 1 : (v > hi ? hi : v); };
  return PointerCell{clamp(mouse.y / 8 + 1, kRows), clamp(mouse.x / 8 + 1, kCols)};
}

void RenderFrame(Screen& screen, const MouseState& mouse, FrontBuffer& front, int term_rows,
                 int term_cols, ColourMode mode, std::string& out) {
  Frame f{out, front, screen, term_rows, term_cols, mode, ScreenOffsetFor(term_rows, term_cols)};
  const PointerCell pointer = VisiblePointerCell(mouse);
  const bool full = !front.valid || front.term_rows != term_rows || front.term_cols != term_cols ||
                    front.mode != mode || screen.palette_changed;
  if (full) {
    // A terminal may move its cursor when it is resized: place the first cell absolutely.
    if (!front.valid) front.pen_known = false;
    front.cursor_row = front.cursor_col = 0;
    front.valid = true;
    front.term_rows = term_rows;
    front.term_cols = term_cols;
    front.mode = mode;
    FullRedraw(f, pointer);
  } else {
    UpdateChanged(f, pointer);
  }
  front.pointer_row = pointer.row;
  front.pointer_col = pointer.col;
  screen.palette_changed = false;
  screen.damage.fill(RowDamage{});
}

}  // namespace platform
