// The frame and the progress window, cell by cell, as the step leaves them on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/temp_export.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/process_state.h"
#include "tests/support/run_step.h"
#include "tests/support/temp_dir.h"

using platform::GetCell;
using testdb::Person;

namespace {

// Columns are 1-based and both ends are included. The characters come back as raw code page bytes,
// so expected strings spell accents and line drawing as \x escapes, not UTF-8.
std::string Text(int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(GetCell(row, c).ch));
  return s;
}

// Every cell of [first, last] on row has this attribute.
::testing::AssertionResult AttrIs(int row, int first, int last, uint8_t attr) {
  // Stops at the first wrong cell and names it. The int casts matter: a uint8_t sent to a stream
  // prints as a character, not a number.
  for (int c = first; c <= last; ++c)
    if (GetCell(row, c).attr != attr)
      return ::testing::AssertionFailure()
             << "row " << row << " column " << c << ": attribute " << std::hex
             << int(GetCell(row, c).attr) << ", expected " << int(attr);
  return ::testing::AssertionSuccess();
}

// Each test writes a small database into its own folder, runs the step there in this process, then
// reads the screen the step left behind.
struct ScreenTest : test_support::ProcessStateTest {
  testdb::TempDir dir;
  void SetUp() override {
    ProcessStateTest::SetUp();
    // RunWith insists on the hand-over, so a next program must be in the folder before the step
    // runs.
    testdb::InstallNextProgram(dir.path);
  }
  // Persons differ only in their number, 1 to persons; 0 gives an empty database. The double space
  // in the first name is deliberate: the name line is expected to show a single one.
  void RunWith(int persons, bool mouse = false) {
    std::vector<Person> list;
    for (int i = 1; i <= persons; ++i)
      list.push_back({std::to_string(i), "DURAND", "Jean  Pierre", "", "", {}, "M"});
    testdb::WriteDatabase(dir.path, list, {});
    const auto outcome = testdb::RunStepIn(dir.path, mouse);
    ASSERT_TRUE(outcome.handed_over) << outcome.error.message << ": " << outcome.error.detail;
  }
};

TEST_F(ScreenTest, FrameRows) {
  RunWith(2);
  // 2 + 25 + 26 + 25 + 2 = 80 columns, so the row is filled to its last cell.
  const std::string title = "\xb2 " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                            std::string(25, ' ') + " \xb2";
  // The 33-character name leaves 43 spaces, and the odd one goes to the right (21 and 22). The
  // literal is split after \x82 because the following "a" is a hex digit and would be read as part
  // of the escape.
  const std::string step = "\xb2 " + std::string(21, ' ') +
                           "Cr\x82"
                           "ation des Fichiers Temporaires" +
                           std::string(22, ' ') + " \xb2";
  EXPECT_EQ(Text(25, 1, 80), title);
  EXPECT_EQ(Text(1, 1, 80), step);
  EXPECT_TRUE(AttrIs(1, 1, 80, 0xF9));   // light blue blinking on grey
  EXPECT_TRUE(AttrIs(25, 1, 80, 0x70));  // black on grey
  // The shaded background around the window.
  for (int row = 2; row <= 24; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(Text(row, 1, 3), "\xb1\xb1\xb1");
    EXPECT_TRUE(AttrIs(row, 1, 3, 0x79));
  }
  // Row 23 lies below the window's shadow, which ends on row 22, so the background shows across
  // its whole width.
  EXPECT_EQ(Text(23, 1, 80), std::string(80, '\xb1'));
  EXPECT_TRUE(AttrIs(23, 1, 80, 0x79));
}

TEST_F(ScreenTest, WritingTheLastCellDoesNotScroll) {
  RunWith(0);
  // Row 1 still holds the step name: the 80th column of row 25 did not scroll the screen up.
  EXPECT_EQ(GetCell(1, 1).ch, 0xB2);
  // Offset 25 in text starting at column 3 is column 28, the same place FrameRows expects.
  EXPECT_EQ(Text(25, 3, 80).find("GEDCOM => CREATION DE SITE"), 25u);
}

TEST_F(ScreenTest, PaletteAndBorder) {
  RunWith(0);
  const auto& screen = platform::TheScreen();
  EXPECT_EQ(screen.palette[8], 40);
  EXPECT_EQ(screen.palette[6], 25);
  EXPECT_EQ(screen.palette[9], 49);
  EXPECT_EQ(screen.palette[1], 8);
  EXPECT_EQ(screen.palette[0], 0);
  EXPECT_EQ(screen.palette[7], 7);
  EXPECT_EQ(screen.border, 49);
  // EGA colours hold blue, green, red at two thirds in bits 0-2 and at one third in bits 3-5. 25
  // is 011001 in binary: blue AAh + 55h = FFh, green 55h, red 0.
  const auto rgb = platform::EgaToRgb(screen.palette[6]);
  EXPECT_EQ((rgb.r << 16) | (rgb.g << 8) | rgb.b, 0x0055FF);
}

TEST_F(ScreenTest, ProgressWindow) {
  RunWith(0);
  // Frame rows 4-21, columns 4-77, black on grey.
  EXPECT_EQ(Text(4, 4, 30), "\xda" + std::string(26, '\xc4'));
  // Between the corners, 26 + 21 + 25 = 72 cells; here the odd spare cell falls to the left of the
  // title.
  EXPECT_EQ(Text(4, 31, 51), " OPERATIONS EN COURS ");
  EXPECT_EQ(Text(4, 52, 77), std::string(25, '\xc4') + "\xbf");
  EXPECT_EQ(Text(21, 4, 77), "\xc0" + std::string(72, '\xc4') + "\xd9");
  for (int row = 5; row <= 20; ++row) {
    SCOPED_TRACE(row);
    // Row 11 has tees instead of plain sides, where the separator meets the frame.
    EXPECT_EQ(GetCell(row, 4).ch, row == 11 ? 0xC3 : 0xB3);
    EXPECT_EQ(GetCell(row, 77).ch, row == 11 ? 0xB4 : 0xB3);
    // The bar on row 18 has its own attribute, checked further down.
    if (row != 18) {
      EXPECT_TRUE(AttrIs(row, 4, 77, 0x70));
    }
  }
  EXPECT_TRUE(AttrIs(4, 4, 77, 0x70));
  EXPECT_TRUE(AttrIs(21, 4, 77, 0x70));
  // Shadow: attribute 08h over the background's characters.
  for (int row = 5; row <= 21; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(AttrIs(row, 78, 79, 0x08));
    EXPECT_EQ(Text(row, 78, 79), "\xb1\xb1");
  }
  EXPECT_TRUE(AttrIs(22, 6, 79, 0x08));
  // The shadow is shifted one row down and two columns right, so these cells beside its ends keep
  // the background's attribute.
  EXPECT_TRUE(AttrIs(22, 4, 5, 0x79));
  EXPECT_TRUE(AttrIs(4, 78, 79, 0x79));
  EXPECT_TRUE(AttrIs(22, 80, 80, 0x79));
  // The five lines.
  EXPECT_EQ(Text(5, 5, 76), std::string(72, ' '));
  EXPECT_EQ(Text(6, 31, 50), " Lecture GEDCOM.DAT ");
  EXPECT_EQ(Text(7, 5, 76), std::string(72, ' '));
  EXPECT_EQ(Text(8, 12, 70),
            " Ecriture Du Fichier Temporaire pour la Cr\x82"
            "ation des Index ");
  EXPECT_EQ(Text(9, 30, 52), " en cours patience ... ");
  // Separator on row 11.
  EXPECT_EQ(Text(11, 4, 77), "\xc3" + std::string(72, '\xc4') + "\xb4");
  // Empty bar background, dark grey on grey.
  EXPECT_EQ(Text(18, 6, 75), " " + std::string(68, '\xb0') + " ");
  EXPECT_TRUE(AttrIs(18, 7, 74, 0x78));
  // No persons: no counter and no name.
  EXPECT_EQ(Text(16, 5, 76), std::string(72, ' '));
  EXPECT_EQ(Text(13, 5, 76), std::string(72, ' '));
}

TEST_F(ScreenTest, LastPersonShowsTheFullBarCounterAndName) {
  RunWith(345);
  EXPECT_EQ(Text(18, 7, 74), std::string(68, '\xdb'));
  // Filled cells keep the grey background; only the foreground changes, from dark grey (78h) to
  // blue (71h).
  EXPECT_TRUE(AttrIs(18, 7, 74, 0x71));
  const std::string counter =
      "Personnes trait\x82"
      "es : 345 / 345";
  // The counter is 30 characters here, so 11 spaces stand on each side of the 52-column field.
  // With an odd remainder this formula puts the extra space on the right.
  EXPECT_EQ(Text(16, 15, 66),
            std::string((52 - counter.size()) / 2, ' ') + counter +
                std::string(52 - counter.size() - (52 - counter.size()) / 2, ' '));
  EXPECT_TRUE(AttrIs(16, 15, 66, 0x70));
  // "DURAND Jean Pierre", 18 characters, centred in 52: 17 spaces either side.
  EXPECT_EQ(Text(13, 15, 66), std::string(17, ' ') + "DURAND Jean Pierre" + std::string(17, ' '));
  EXPECT_TRUE(AttrIs(13, 15, 66, 0x70));
  // The centred field begins at column 15; the cells between it and the frame must stay blank.
  EXPECT_EQ(Text(13, 5, 14), std::string(10, ' '));
}

TEST_F(ScreenTest, OnePersonFillsTheBar) {
  RunWith(1);
  EXPECT_EQ(Text(18, 7, 74), std::string(68, '\xdb'));
  EXPECT_NE(Text(16, 15, 66)
                .find("Personnes trait\x82"
                      "es : 1 / 1"),
            std::string::npos);
}

TEST_F(ScreenTest, TheMousePointerStaysHiddenAndTheScreenIsTheSameWithoutADriver) {
  RunWith(3, /*mouse=*/true);
  // This must be a copy, since the second run draws on the same screen. A pointer drawn into any
  // cell would make the two differ.
  const auto with_mouse = platform::TheScreen().cells;
  EXPECT_TRUE(platform::TheMouse().present);
  EXPECT_LT(platform::TheMouse().hide_count, 0);
  EXPECT_EQ(platform::TheMouse().x, 0);
  EXPECT_EQ(platform::TheMouse().y, 0);
  RunWith(3, /*mouse=*/false);
  EXPECT_EQ(platform::TheScreen().cells, with_mouse);
}

// Half-way values round to the even neighbour, computed exactly.
TEST(ProgressBarLength, RoundsHalvesToEven) {
  struct Case {
    long i, n;
    int bar;
  };
  // The exact length is 68 * i / n. Person 1 of 136 gives 0.5 and rounds to 0, 3 gives 1.5 and
  // rounds to 2, 5 gives 2.5 and also rounds to 2. Rounding halves up would give 1 and 3 for the
  // first and last of these.
  const std::vector<Case> cases = {
      {1, 136, 0},     {2, 136, 1},      {3, 136, 2},  {5, 136, 2},    {7, 136, 4},
      {136, 136, 68},  {1, 1, 68},       {1, 2, 34},   {125, 1000, 8}, {375, 1000, 26},
      {625, 1000, 42}, {1000, 1000, 68}, {1, 1000, 0}, {8, 1000, 1},   {500, 1000, 34},
      {7, 8, 60},      {3, 8, 26},       {1, 3, 23},   {2, 3, 45},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgressBarLength(c.i, c.n), c.bar) << "person " << c.i << " of " << c.n;
  // For every total up to 1000 the bar must never shrink from one person to the next and must end
  // exactly full. Equal lengths are allowed, because above 68 persons several share one.
  for (long n = 1; n <= 1000; ++n) {
    int last = 0;
    for (long i = 1; i <= n; ++i) {
      const int bar = ProgressBarLength(i, n);
      ASSERT_GE(bar, last) << i << " of " << n;
      last = bar;
    }
    ASSERT_EQ(last, 68) << n;
  }
}

}  // namespace
