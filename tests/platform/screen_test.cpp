/*
 * Checks the text screen of 25 rows by 80 columns through the state that its calls leave behind:
 * cells, cursor, palette, border and damage. The tests write through the platform calls and read
 * back with GetCell or TheScreen(), which they all share. Rows and columns count from 1 in calls,
 * but the damage array counts rows from 0.
 */
#include "platform/terminal/screen.h"

#include <gtest/gtest.h>

#include "platform/terminal/bios.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/process_state.h"

namespace {

using platform::GetCell;

using ScreenTest = test_support::ProcessStateTest;

TEST_F(ScreenTest, AttributeBytes) {
  EXPECT_EQ(platform::AttributeOf(9, 7), 0x79);
  // Foreground bit 4 becomes the blink bit 7: 25 is 16 + 9, so 0x80, background 0x70 and colour
  // 0x09 give 0xF9.
  EXPECT_EQ(platform::AttributeOf(25, 7), 0xF9);
  EXPECT_EQ(platform::AttributeOf(0, 7), 0x70);
  EXPECT_EQ(platform::AttributeOf(15, 0), 0x0F);
  EXPECT_EQ(platform::AttributeOf(16, 1), 0x90);
}

TEST_F(ScreenTest, EgaColours) {
  auto hex = [](uint8_t ega) {
    const auto c = platform::EgaToRgb(ega);
    return (c.r << 16) | (c.g << 8) | c.b;
  };
  // The low three bits add 0xAA to blue, green and red, the next three 0x55: 40 is 32 + 8, a weak
  // red and a weak blue.
  EXPECT_EQ(hex(40), 0x550055);
  EXPECT_EQ(hex(25), 0x0055FF);
  EXPECT_EQ(hex(49), 0x5555AA);
  EXPECT_EQ(hex(8), 0x000055);
  EXPECT_EQ(hex(7), 0xAAAAAA);
  EXPECT_EQ(hex(20), 0xAA5500);  // standard brown
  EXPECT_EQ(hex(63), 0xFFFFFF);
}

TEST_F(ScreenTest, FillingTheLastCellDoesNotScrollButALineEndDoes) {
  platform::WriteAt(1, 1, "top", 7, 0, false);
  platform::WriteAt(25, 1, std::string(80, 'x'), 7, 0, false);
  EXPECT_EQ(GetCell(1, 1).ch, 't');
  EXPECT_EQ(GetCell(25, 80).ch, 'x');
  // The wrap is still pending after column 80, so this line end scrolls once and moves the x row
  // to 24.
  platform::PrintText("", true);
  EXPECT_EQ(GetCell(24, 80).ch, 'x');
  EXPECT_EQ(GetCell(25, 1).ch, ' ');
  EXPECT_EQ(platform::TheScreen().cursor_row, 25);
}

TEST_F(ScreenTest, LongTextWrapsAndScrollsAtTheBottom) {
  platform::WriteAt(25, 75, "abcdefgh", 7, 0, false);
  EXPECT_EQ(GetCell(24, 75).ch, 'a');
  EXPECT_EQ(GetCell(24, 80).ch, 'f');
  EXPECT_EQ(GetCell(25, 1).ch, 'g');
  EXPECT_EQ(GetCell(25, 2).ch, 'h');
}

TEST_F(ScreenTest, LineEndMovesToTheNextRow) {
  platform::WriteAt(3, 10, "ab", 7, 0, true);
  EXPECT_EQ(platform::TheScreen().cursor_row, 4);
  EXPECT_EQ(platform::TheScreen().cursor_col, 1);
  // A line end right after filling column 80 moves one row, not two.
  platform::WriteAt(5, 1, std::string(80, 'y'), 7, 0, true);
  EXPECT_EQ(platform::TheScreen().cursor_row, 6);
}

TEST_F(ScreenTest, OffScreenPositionsAreIllegalFunctionCalls) {
  testdb::FatalCapture capture;
  for (auto [row, col] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}}) {
    try {
      platform::Locate(row, col);
      // Reached only if Locate accepts the position.
      ADD_FAILURE() << row << "," << col;
    } catch (const testdb::FatalExit& e) {
      EXPECT_EQ(e.message, "Illegal function call");
    }
  }
}

TEST_F(ScreenTest, VideoBiosPaletteBorderAndMode) {
  platform::Registers r;
  r.ax = 0x1000;
  // BL holds the palette entry, BH its colour.
  r.bx = (40 << 8) | 8;
  platform::VideoInterrupt(r);
  r.ax = 0x1001;
  r.bx = 49 << 8;
  platform::VideoInterrupt(r);
  EXPECT_EQ(platform::TheScreen().palette[8], 40);
  EXPECT_EQ(platform::TheScreen().border, 49);
  platform::WriteAt(10, 10, "z", 15, 1, false);
  r.ax = 0x0003;
  platform::VideoInterrupt(r);
  EXPECT_EQ(GetCell(10, 10).ch, ' ');
  EXPECT_EQ(GetCell(10, 10).attr, 0x07);
  // Setting the mode keeps the palette the program chose before.
  EXPECT_EQ(platform::TheScreen().palette[8], 40);
}

TEST_F(ScreenTest, DamageCoversEveryChangedCell) {
  auto& s = platform::TheScreen();
  for (auto& d : s.damage) d = platform::RowDamage{};
  platform::WriteAt(7, 20, "hello", 7, 0, false);
  platform::PutCell(9, 3, platform::Cell{'q', 0x1F});
  EXPECT_EQ(s.damage[6].first, 20);
  EXPECT_EQ(s.damage[6].last, 24);
  EXPECT_EQ(s.damage[8].first, 3);
  EXPECT_EQ(s.damage[8].last, 3);
  // An untouched row keeps an empty range, with first beyond last.
  EXPECT_GT(s.damage[0].first, s.damage[0].last);
}

}  // namespace
