/*
 * Models a terminal that takes a renderer's output and keeps the cells, colours and cursor a user
 * would see. Feed splits the bytes into CSI sequences and UTF-8 glyphs; Csi sends each sequence on
 * to a cursor move, a colour change or an erase, and PutGlyph writes at the cursor in the current
 * colours. Unexpected input is recorded in violations and reading goes on, so one run can report
 * several faults.
 */
#include "vt_model.h"

#include <cstdio>

namespace vt {
namespace {

// The loop runs one step past the end so that the last value is stored too. Empty text therefore
// gives one entry, -1, and ";3" gives -1 and 3.
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> values;
  int value = 0;
  bool any = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      values.push_back(any ? value : -1);  // -1: left out
      value = 0;
      any = false;
    } else {
      value = value * 10 + (text[i] - '0');
      any = true;
    }
  }
  return values;
}

// A count that is left out or zero means one step, as in a real terminal.
int Count(const std::vector<int>& p) {
  return p.empty() || p[0] <= 0 ? 1 : p[0];
}

// The leading one bits of the first byte give the length: 0xE2 starts three bytes. A continuation
// byte cannot start a glyph and gives 0.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Works from left to right, since one sequence can hold several attributes and later ones build on
// earlier ones. A left-out value counts as 0, so a bare "m" resets everything.
void ApplySgr(Terminal& t, const std::vector<int>& p, std::string_view whole) {
  for (size_t i = 0; i < p.size(); ++i) {
    const int v = p[i] < 0 ? 0 : p[i];
    // Captures i by reference to step over the values it uses: for 38;2;255;255;85 it moves i on
    // by 4, and the loop then passes 85. On a malformed colour it ends the loop, so that the
    // leftovers are not taken for attributes.
    auto extended = [&](Colour& target) {
      if (i + 1 < p.size() && p[i + 1] == 2 && i + 4 < p.size()) {
        target = Colour{Colour::kRgb,
                        static_cast<uint32_t>((p[i + 2] << 16) | (p[i + 3] << 8) | p[i + 4])};
        i += 4;
      } else if (i + 1 < p.size() && p[i + 1] == 5 && i + 2 < p.size()) {
        target = Colour{Colour::kIndexed, static_cast<uint32_t>(p[i + 2])};
        i += 2;
      } else {
        t.violations.push_back("bad extended colour in " + Printable(whole));
        i = p.size();
      }
    };
    if (v == 0) {
      t.fg = t.bg = Colour{};
      t.blink = false;
    } else if (v == 5) {
      t.blink = true;
    } else if (v == 25) {
      t.blink = false;
    } else if (v == 38) {
      extended(t.fg);
    } else if (v == 48) {
      extended(t.bg);
    } else if (v >= 30 && v <= 37) {
      t.fg = Colour{Colour::kIndexed, static_cast<uint32_t>(v - 30)};
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the eight normal ones: 97 becomes index 15.
      t.fg = Colour{Colour::kIndexed, static_cast<uint32_t>(v - 90 + 8)};
    } else if (v >= 40 && v <= 47) {
      t.bg = Colour{Colour::kIndexed, static_cast<uint32_t>(v - 40)};
    } else if (v >= 100 && v <= 107) {
      t.bg = Colour{Colour::kIndexed, static_cast<uint32_t>(v - 100 + 8)};
    } else {
      t.violations.push_back("unexpected SGR " + std::to_string(v) + " in " + Printable(whole));
    }
  }
}

void MoveCursor(Terminal& t, int row, int col, std::string_view whole) {
  if (row < 1 || row > t.rows || col < 1 || col > t.cols)
    t.violations.push_back("cursor moved off the screen by " + Printable(whole));
  // Clamped even after a violation, so that later writes and erases stay inside the grid.
  t.cursor_row = row < 1 ? 1 : (row > t.rows ? t.rows : row);
  t.cursor_col = col < 1 ? 1 : (col > t.cols ? t.cols : col);
}

// Blanks the cells from (row, first) to (row, last) in the current colours.
void EraseInRow(Terminal& t, int row, int first, int last) {
  for (int col = first; col <= last; ++col) {
    Cell& cell = t.At(row, col);
    cell = Cell{};
    cell.fg = t.fg;
    cell.bg = t.bg;
    ++t.cells_erased;
  }
}

// ED (whole = false: J) and EL (K): 0 from the cursor on, 1 up to the cursor, 2 all.
void Erase(Terminal& t, const std::vector<int>& p, bool whole_display, std::string_view text) {
  const int mode = p.empty() || p[0] < 0 ? 0 : p[0];
  if (mode > 2) {
    t.violations.push_back("unexpected erase " + Printable(text));
    return;
  }
  // After a write in the last column the cursor stands at cols + 1, which has no cell; an erase
  // then starts from the last column.
  const int col = t.cursor_col > t.cols ? t.cols : t.cursor_col;
  // The cursor's row is handled apart from the rows below and above it, so mode 2 counts each cell
  // once.
  if (mode == 0 || mode == 2) EraseInRow(t, t.cursor_row, mode == 2 ? 1 : col, t.cols);
  if (mode == 1) EraseInRow(t, t.cursor_row, 1, col);
  if (!whole_display) return;
  if (mode == 0 || mode == 2)
    for (int row = t.cursor_row + 1; row <= t.rows; ++row) EraseInRow(t, row, 1, t.cols);
  if (mode == 1 || mode == 2)
    for (int row = 1; row < t.cursor_row; ++row) EraseInRow(t, row, 1, t.cols);
}

void Csi(Terminal& t, std::string_view params, char final_byte, std::string_view whole) {
  const std::vector<int> p = Parameters(params);
  switch (final_byte) {
    case 'H': {
      const int row = p.empty() || p[0] <= 0 ? 1 : p[0];
      const int col = p.size() < 2 || p[1] <= 0 ? 1 : p[1];
      MoveCursor(t, row, col, whole);
      break;
    }
    case 'A':
      MoveCursor(t, t.cursor_row - Count(p), t.cursor_col, whole);
      break;
    case 'B':
      // Keeps the column, so a vertical move straight after filling the last column is a
      // violation: the cursor is still one past the edge.
      MoveCursor(t, t.cursor_row + Count(p), t.cursor_col, whole);
      break;
    case 'C':
      MoveCursor(t, t.cursor_row, t.cursor_col + Count(p), whole);
      break;
    case 'D':
      MoveCursor(t, t.cursor_row, t.cursor_col - Count(p), whole);
      break;
    case 'E':
      MoveCursor(t, t.cursor_row + Count(p), 1, whole);
      break;
    case 'G':
      MoveCursor(t, t.cursor_row, Count(p), whole);
      break;
    case 'm':
      ApplySgr(t, p, whole);
      break;
    case 'J':
      Erase(t, p, true, whole);
      break;
    case 'K':
      Erase(t, p, false, whole);
      break;
    default:
      t.violations.push_back("unexpected sequence " + Printable(whole));
  }
}

void PutGlyph(Terminal& t, const std::string& glyph) {
  ++t.glyphs_written;
  // With autowrap off a terminal keeps writing into the last column; the renderer must never
  // rely on that.
  if (t.cursor_col > t.cols) {
    t.violations.push_back("write past the right edge: " + glyph);
    t.cursor_col = t.cols;
  }
  Cell& cell = t.At(t.cursor_row, t.cursor_col);
  cell.glyph = glyph;
  cell.fg = t.fg;
  cell.bg = t.bg;
  cell.blink = t.blink;
  // A wide glyph is stored in one cell but moves the cursor by two, so a glyph sent next without a
  // cursor move lands one column too far right.
  const int width = t.wide_glyphs.count(glyph) ? 2 : 1;
  t.cursor_col += width;
  // The model keeps one column past the edge to catch a further write there.
  if (t.cursor_col > t.cols + 1) t.cursor_col = t.cols + 1;
}

}  // namespace

// The two counters cover one call only, while cells, colours, cursor and violations carry over to
// the next. A sequence or glyph must be complete within one call, as no partial input is kept.
void Terminal::Feed(std::string_view bytes) {
  glyphs_written = 0;
  cells_erased = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1B) {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
        violations.push_back("ESC not starting a CSI at byte " + std::to_string(i));
        // Skips the ESC alone; the byte after it is read as ordinary input.
        ++i;
        continue;
      }
      size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
      if (j >= bytes.size() || bytes[j] < 0x40 || bytes[j] > 0x7E) {
        violations.push_back("unterminated CSI at byte " + std::to_string(i));
        // Resumes at the byte that broke the sequence, which may itself start a new one.
        i = j;
        continue;
      }
      // For ESC [5;10H at i = 0, j is 6: the parameters are the four bytes "5;10" and the whole
      // sequence is seven bytes.
      Csi(*this, bytes.substr(i + 2, j - i - 2), bytes[j], bytes.substr(i, j - i + 1));
      i = j + 1;
      continue;
    }
    // Line feeds and carriage returns count as violations too and leave the cursor where it is.
    if (b < 0x20 || b == 0x7F) {
      char text[64];
      std::snprintf(text, sizeof text, "raw control byte 0x%02X at byte %zu", b, i);
      violations.push_back(text);
      ++i;
      continue;
    }
    const size_t length = Utf8Length(b);
    if (length == 0 || i + length > bytes.size()) {
      violations.push_back("broken UTF-8 at byte " + std::to_string(i));
      // Moves on by one byte only, to find the next valid lead byte.
      ++i;
      continue;
    }
    PutGlyph(*this, std::string(bytes.substr(i, length)));
    i += length;
  }
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    if (b == 0x1B) {
      out += "\\e";
    } else if (b < 0x20 || b >= 0x7F) {
      // Room for a backslash, x, two digits and the final NUL; é comes out as \xC3\xA9.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace vt
