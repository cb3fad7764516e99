// The renderer, checked on the bytes it produces: fed to a model terminal (vt_model.h) that shows
// what a user would see and flags every byte that should not be there.
#include "platform/terminal/terminal_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "platform/host/cp437.h"
#include "platform/terminal/screen.h"
#include "tests/support/process_state.h"
#include "vt_model.h"

namespace {

using platform::ColourMode;
using platform::kCols;
using platform::kRows;

vt::Colour Rgb(uint8_t ega) {
  const platform::Rgb c = platform::EgaToRgb(ega);
  return vt::Colour{vt::Colour::kRgb, (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b};
}

class RendererTest : public test_support::ProcessStateTest {
 protected:
  std::string Render(vt::Terminal& term, ColourMode mode = ColourMode::kTrueColour) {
    std::string out;
    platform::RenderFrame(platform::TheScreen(), mouse_, front_, term.rows, term.cols, mode, out);
    term.Feed(out);
    return out;
  }

  // Every screen cell that the terminal has room for shows its glyph in its colours, at the
  // given offset; nothing went wrong on the way.
  void ExpectScreenShown(vt::Terminal& term, int row_offset, int col_offset) {
    EXPECT_TRUE(term.violations.empty()) << term.violations.front();
    const platform::Screen& screen = platform::TheScreen();
    for (int row = 1; row <= kRows && row + row_offset <= term.rows; ++row) {
      for (int col = 1; col <= kCols && col + col_offset <= term.cols; ++col) {
        const platform::Cell cell = platform::GetCell(row, col);
        const vt::Cell& shown = term.At(row + row_offset, col + col_offset);
        ASSERT_EQ(shown.glyph, platform::Cp437Glyph(cell.ch)) << "screen " << row << "," << col;
        ASSERT_EQ(shown.fg, Rgb(screen.palette[cell.attr & 15])) << "screen " << row << "," << col;
        ASSERT_EQ(shown.bg, Rgb(screen.palette[(cell.attr >> 4) & 7]))
            << "screen " << row << "," << col;
        ASSERT_EQ(shown.blink, (cell.attr & 0x80) != 0) << "screen " << row << "," << col;
      }
    }
  }

  void ExpectBorder(vt::Terminal& term, int row, int col) {
    SCOPED_TRACE("terminal " + std::to_string(row) + "," + std::to_string(col));
    const vt::Cell& cell = term.At(row, col);
    EXPECT_EQ(cell.glyph, " ");
    EXPECT_EQ(cell.bg, Rgb(platform::TheScreen().border));
  }

  // Fills the screen with every code 0-255 in turn, in varied colours.
  void FillWithAllCodes() {
    for (int i = 0; i < kRows * kCols; ++i)
      platform::PutCell(i / kCols + 1, i % kCols + 1,
                        platform::Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 7)});
  }

  platform::MouseState mouse_;
  platform::FrontBuffer front_;
};

TEST_F(RendererTest, EveryCodeGoesOutAsItsGlyphAndNoRawControlByte) {
  FillWithAllCodes();
  vt::Terminal term(kRows, kCols);
  const std::string out = Render(term);
  ExpectScreenShown(term, 0, 0);
  // NUL and 255 are blanks, the control codes their PC symbols.
  EXPECT_EQ(term.At(1, 1).glyph, " ");
  EXPECT_EQ(term.At(1, 2).glyph, "\xe2\x98\xba");   // 1: smiling face
  EXPECT_EQ(term.At(1, 28).glyph, "\xe2\x86\x90");  // 27: left arrow, not ESC
  EXPECT_EQ(term.At(2, 48).glyph, "\xe2\x8c\x82");  // 127: house
  EXPECT_EQ(term.At(4, 16).glyph, " ");             // 255
}

TEST_F(RendererTest, CellsAfterAWideDrawnSymbolStillLandInTheirColumns) {
  FillWithAllCodes();
  vt::Terminal term(kRows, kCols);
  // Worst case: the terminal draws every PC control-code symbol two columns wide.
  for (int code = 1; code < 32; ++code) term.wide_glyphs.insert(platform::Cp437Glyph(code));
  term.wide_glyphs.insert(platform::Cp437Glyph(127));
  Render(term);
  // Each symbol spills into the next column, but the next cell is then placed explicitly and
  // overwrites the spill; without that, everything after a symbol would shift right.
  ExpectScreenShown(term, 0, 0);
}

TEST_F(RendererTest, ScreenIsCentredWithBorderAroundInALargerTerminal) {
  platform::SetBorderValue(49);
  FillWithAllCodes();
  vt::Terminal term(30, 100);
  Render(term);
  // (30 - 25) / 2 = 2 rows above, 3 below; (100 - 80) / 2 = 10 columns either side.
  ExpectScreenShown(term, 2, 10);
  for (int col : {1, 50, 100}) {
    ExpectBorder(term, 1, col);
    ExpectBorder(term, 2, col);
    ExpectBorder(term, 28, col);
    ExpectBorder(term, 30, col);
  }
  for (int row : {3, 15, 27}) {
    ExpectBorder(term, row, 1);
    ExpectBorder(term, row, 10);
    ExpectBorder(term, row, 91);
    ExpectBorder(term, row, 100);
  }
  EXPECT_EQ(Rgb(49), (vt::Colour{vt::Colour::kRgb, 0x5555AA}));
}

// The area around the screen is erased in the border colour, each of its cells once and no cell
// of the screen: at every size, whether the screen is centred, clipped, or both on two axes.
TEST_F(RendererTest, BorderAreaIsErasedInTheBorderColourAndNothingElse) {
  const struct {
    int rows, cols;
  } sizes[] = {{25, 80},  {25, 81}, {26, 80},  {26, 81}, {27, 82}, {30, 100}, {60, 200},
               {61, 201}, {40, 60}, {20, 200}, {1, 1},   {1, 200}, {200, 1},  {24, 79}};
  platform::SetBorderValue(49);
  FillWithAllCodes();
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
    front_ = platform::FrontBuffer{};
    vt::Terminal term(size.rows, size.cols);
    Render(term);
    const platform::ScreenOffset offset = platform::ScreenOffsetFor(size.rows, size.cols);
    ExpectScreenShown(term, offset.row, offset.col);
    const int shown_rows = std::min(kRows, size.rows - offset.row);
    const int shown_cols = std::min(kCols, size.cols - offset.col);
    EXPECT_EQ(term.cells_erased, size.rows * size.cols - shown_rows * shown_cols);
    for (int row = 1; row <= size.rows; ++row) {
      for (int col = 1; col <= size.cols; ++col) {
        const bool on_screen = row > offset.row && row <= offset.row + shown_rows &&
                               col > offset.col && col <= offset.col + shown_cols;
        if (!on_screen) {
          ASSERT_EQ(term.At(row, col).bg, Rgb(49)) << row << "," << col;
        }
      }
    }
  }
}

// A huge terminal costs what the 80 x 25 screen costs, plus a few sequences per row of it.
TEST_F(RendererTest, FullRedrawOfAHugeTerminalCostsAboutTheScreenAlone) {
  FillWithAllCodes();
  std::string exact;
  platform::RenderFrame(platform::TheScreen(), mouse_, front_, kRows, kCols,
                        ColourMode::kTrueColour, exact);
  for (const auto& [rows, cols] : {std::pair{10000, 10000}, std::pair{65535, 65535}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    front_ = platform::FrontBuffer{};
    std::string out;
    platform::RenderFrame(platform::TheScreen(), mouse_, front_, rows, cols,
                          ColourMode::kTrueColour, out);
    EXPECT_LT(out.size(), exact.size() + 2000);
    // A change afterwards is as cheap as in any terminal.
    platform::PutCell(5, 10, platform::Cell{'A', 0x1F});
    out.clear();
    platform::RenderFrame(platform::TheScreen(), mouse_, front_, rows, cols,
                          ColourMode::kTrueColour, out);
    EXPECT_LT(out.size(), 60u) << vt::Printable(out);
    platform::PutCell(5, 10, platform::Cell{'B', 0x1F});
  }
}

// Lines written below the screen once the terminal is given back must not scroll it: each line
// takes its wrapped rows, and the cursor needs one more row after the last line end.
TEST(TextBelowScreen, FitsOnlyWhenTheLinesAndTheFinalCursorRowLieBelowTheScreen) {
  const std::string hundred(100, 'x'), accented_hundred = [] {
    std::string s;
    for (int i = 0; i < 100; ++i) s += "\xc3\xa9";  // é, two bytes, one column
    return s;
  }();
  const struct {
    int rows, cols;
    std::string text;
    bool fits;
  } cases[] = {
      {25, 80, "x\n", false},  // no row below the screen
      {24, 80, "x\n", false},  // clipped: none either
      {26, 80, "x\n", false},  // one row: the line end would scroll
      {27, 80, "x\n", false},  // centred, one row below
      {28, 80, "x\n", true},   // two rows: the line, then the cursor
      {28, 80, "x\ny\n", false},
      {28, 80, "\n", true},                         // an empty line takes its row too
      {30, 100, hundred + "\n", true},              // exactly the width: one row
      {30, 100, hundred + "x\n", true},             // wrapped on two rows, the cursor on a third
      {30, 100, hundred + hundred + "x\n", false},  // three rows and the cursor: one too many
      {30, 100, hundred + "\n" + hundred + "\n", true},
      {30, 100, accented_hundred + "\n", true},  // characters, not bytes
      {30, 99, accented_hundred + "\n", true},
      {29, 99, accented_hundred + "\n", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TextFitsBelowScreen(c.text, c.rows, c.cols), c.fits)
        << c.cols << "x" << c.rows << ": " << c.text.size() << " bytes";
  }
}

TEST_F(RendererTest, SmallerTerminalShowsTheTopLeftPartClipped) {
  FillWithAllCodes();
  vt::Terminal term(20, 60);
  Render(term);
  ExpectScreenShown(term, 0, 0);  // also: no move or write beyond row 20 / column 60
  // Later changes outside the visible part send nothing.
  platform::PutCell(22, 10, platform::Cell{'X', 0x1F});
  platform::PutCell(5, 70, platform::Cell{'X', 0x1F});
  EXPECT_EQ(Render(term), "");
}

TEST_F(RendererTest, SecondFrameSendsOnlyTheChangedCellsWithShortMoves) {
  vt::Terminal term(kRows, kCols);
  Render(term);
  platform::PutCell(5, 10, platform::Cell{'A', 0x07});
  platform::PutCell(5, 12, platform::Cell{'B', 0x07});
  platform::PutCell(5, 11, platform::Cell{' ', 0x07});  // written, but unchanged
  // Same colours as the pen left by the full frame: no SGR; one cell to skip: CUF 1.
  EXPECT_EQ(vt::Printable(Render(term)), "\\e[5;10HA\\e[CB");
  ExpectScreenShown(term, 0, 0);

  // A change of foreground only sends the foreground part.
  platform::PutCell(5, 13, platform::Cell{'C', 0x0E});
  EXPECT_EQ(vt::Printable(Render(term)), "\\e[38;2;255;255;85mC");
  EXPECT_EQ(Render(term), "");  // nothing changed, nothing sent
}

TEST_F(RendererTest, BlinkBitIsSgr5AndIsTurnedOffAgain) {
  platform::WriteAt(3, 1, "ab", 25, 7, false);  // blinking light blue on grey
  platform::WriteAt(3, 3, "cd", 9, 7, false);   // the same colour, steady
  vt::Terminal term(kRows, kCols);
  const std::string out = Render(term);
  ExpectScreenShown(term, 0, 0);
  EXPECT_TRUE(term.At(3, 1).blink);
  EXPECT_TRUE(term.At(3, 2).blink);
  EXPECT_FALSE(term.At(3, 3).blink);
  EXPECT_NE(out.find("\x1b[25m"), std::string::npos);
}

TEST_F(RendererTest, PaletteChangeRedrawsEveryCellInTheNewColours) {
  vt::Terminal term(30, 100);
  Render(term);
  platform::SetPaletteEntry(7, 56);
  Render(term);
  EXPECT_EQ(term.glyphs_written, kRows * kCols);
  EXPECT_EQ(term.cells_erased, 30 * 100 - kRows * kCols);  // the border area too
  ExpectScreenShown(term, 2, 10);
  EXPECT_EQ(term.At(3, 11).fg, Rgb(56));
  EXPECT_EQ(Render(term), "");  // the flag was taken
}

TEST_F(RendererTest, BorderChangeRepaintsTheBorderArea) {
  vt::Terminal term(30, 100);
  Render(term);
  platform::SetBorderValue(4);
  Render(term);
  ExpectBorder(term, 1, 1);
  ExpectBorder(term, 30, 100);
}

TEST_F(RendererTest, ResizeRedrawsEverythingAtTheNewOffset) {
  FillWithAllCodes();
  vt::Terminal small(kRows, kCols);
  Render(small);
  vt::Terminal large(30, 100);
  Render(large);
  EXPECT_EQ(large.glyphs_written, kRows * kCols);
  EXPECT_EQ(large.cells_erased, 30 * 100 - kRows * kCols);
  ExpectScreenShown(large, 2, 10);
}

TEST_F(RendererTest, PointerIsAnInvertedCellAndMovesWithTwoCellWrites) {
  platform::WriteAt(3, 5, "xy", 0, 7, false);  // black on grey
  mouse_.present = true;
  mouse_.hide_count = 0;
  mouse_.x = 4 * 8;  // column 5
  mouse_.y = 2 * 8;  // row 3
  vt::Terminal term(kRows, kCols);
  Render(term);
  EXPECT_EQ(term.At(3, 5).glyph, "x");
  EXPECT_EQ(term.At(3, 5).fg, Rgb(platform::StandardPaletteValue(7)));
  EXPECT_EQ(term.At(3, 5).bg, Rgb(platform::StandardPaletteValue(0)));

  mouse_.x = 5 * 8;  // one cell right
  Render(term);
  EXPECT_EQ(term.glyphs_written, 2);
  EXPECT_EQ(term.At(3, 5).fg, Rgb(platform::StandardPaletteValue(0)));
  EXPECT_EQ(term.At(3, 6).bg, Rgb(platform::StandardPaletteValue(0)));
  EXPECT_EQ(term.At(3, 6).fg, Rgb(platform::StandardPaletteValue(7)));

  mouse_.hide_count = -1;  // hidden: the cell shows its own colours again
  Render(term);
  EXPECT_EQ(term.glyphs_written, 1);
  ExpectScreenShown(term, 0, 0);

  mouse_.hide_count = 0;
  mouse_.present = false;  // no driver, no pointer
  EXPECT_EQ(Render(term), "");
}

TEST_F(RendererTest, ColourModesStepDown) {
  EXPECT_EQ(platform::ColourModeFromSetting(nullptr), ColourMode::kTrueColour);
  EXPECT_EQ(platform::ColourModeFromSetting("256"), ColourMode::k256);
  EXPECT_EQ(platform::ColourModeFromSetting("16"), ColourMode::k16);
  EXPECT_EQ(platform::ColourModeFromSetting("truecolor"), ColourMode::kTrueColour);

  platform::WriteAt(1, 1, "a", 7, 1, false);   // grey on blue
  platform::WriteAt(1, 2, "b", 15, 4, false);  // white on red
  {
    vt::Terminal term(kRows, kCols);
    Render(term, ColourMode::k16);
    EXPECT_TRUE(term.violations.empty());
    EXPECT_EQ(term.At(1, 1).fg, (vt::Colour{vt::Colour::kIndexed, 7}));
    EXPECT_EQ(term.At(1, 1).bg, (vt::Colour{vt::Colour::kIndexed, 4}));   // ANSI blue
    EXPECT_EQ(term.At(1, 2).fg, (vt::Colour{vt::Colour::kIndexed, 15}));  // bright white
    EXPECT_EQ(term.At(1, 2).bg, (vt::Colour{vt::Colour::kIndexed, 1}));   // ANSI red
  }
  {
    platform::TheScreen().palette_changed = true;
    front_ = platform::FrontBuffer{};
    vt::Terminal term(kRows, kCols);
    Render(term, ColourMode::k256);
    EXPECT_TRUE(term.violations.empty());
    EXPECT_EQ(term.At(1, 1).fg, (vt::Colour{vt::Colour::kIndexed, 248}));     // grey ramp, 168
    EXPECT_EQ(term.At(1, 1).bg, (vt::Colour{vt::Colour::kIndexed, 16 + 3}));  // cube 0,0,175
    EXPECT_EQ(term.At(1, 2).fg, (vt::Colour{vt::Colour::kIndexed, 231}));     // cube white
  }
}

}  // namespace
