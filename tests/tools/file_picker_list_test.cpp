// The file picker's list: moving the selection in both layouts, the scroll at the end of the
// third column, the scroll-bar thumb and arrows, and the double-click rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/terminal/input.h"
#include "tests/tools/file_picker_fixture.h"
#include "tools/file_picker.h"

namespace picker_test {
namespace {

using test_support::Check;
using test_support::Click;
using test_support::ExtendedKey;
using test_support::Key;
using test_support::Mouse;
namespace scan = platform::scan;

std::string FileName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d.TXT", i);
  return name;
}
// The 12 name columns of file i.
std::string FileColumns(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "F%02d     .TXT", i);
  return name;
}

// 37 files F01.TXT to F37.TXT in a subdirectory: with "..", [A:] and [C:], 40 lines.
class FortyLines : public FilePickerTest {
 protected:
  void SetUp() override {
    FilePickerTest::SetUp();
    for (int i = 1; i <= 37; ++i) tree().MakeFile(FileName(i));
    tree().SetTime(FileName(1), 1995, 3, 7, 13, 5, 0);
  }
  // Runs the dialog: Tab to the list, the steps, Escape.
  void Walk(const std::vector<InputStep>& steps) {
    EXPECT_EQ(Pick(Steps({{Tab()}, steps, {Escape()}})), "");
  }
};

// Where the selection and the top of the first column are, checked while the dialog waits.
InputStep Expect(int row, int column, const std::string& selected, const std::string& top_cell,
                 int thumb) {
  return Check([=] {
    EXPECT_TRUE(CellSelected(row, column)) << "row " << row << " column " << column;
    EXPECT_EQ(SelectedName(), selected);
    EXPECT_EQ(Cell(1, 1).substr(1, 12), top_cell);
    EXPECT_EQ(Thumb(), thumb);
  });
}

TEST_F(FortyLines, ThreeColumnsScrollByOneLineAtTheEndOfTheThirdAndStopAtFive) {
  Walk(Steps({
      {Expect(1, 1, FileColumns(1), FileColumns(1), 1)},
      Repeat(Down(), 11),
      {Expect(12, 1, FileColumns(12), FileColumns(1), 3)},  // 10 * 12 / 41 + 1
      {Down(), Expect(1, 2, FileColumns(13), FileColumns(1), 4)},
      Repeat(Down(), 23),
      {Expect(12, 3, FileColumns(36), FileColumns(1), 9)},
      {Down(), Expect(12, 3, FileColumns(37), FileColumns(2), 10)},
      {Down(), Down(), Down(), Expect(12, 3, "[C:]        ", FileColumns(5), 10)},
      {Down(), Expect(12, 3, "[C:]        ", FileColumns(5), 10)},  // the last line
      {Up(), Expect(11, 3, "[A:]        ", FileColumns(5), 10)},
      {ExtendedKey(scan::kHome), Expect(1, 1, FileColumns(1), FileColumns(1), 1)},
      {Up(), Expect(1, 1, FileColumns(1), FileColumns(1), 1)},  // the first line
  }));
}

TEST_F(FortyLines, UpAboveTheFirstColumnScrollsBack) {
  Walk({ExtendedKey(scan::kEnd), Expect(12, 3, "[C:]        ", FileColumns(5), 10),
        ExtendedKey(scan::kPageUp), Expect(12, 2, FileColumns(28), FileColumns(5), 7),
        ExtendedKey(scan::kLeft), Expect(12, 1, FileColumns(16), FileColumns(5), 4),
        ExtendedKey(scan::kLeft), Expect(1, 1, FileColumns(4), FileColumns(4), 1), Up(),
        Expect(1, 1, FileColumns(3), FileColumns(3), 1), ExtendedKey(scan::kPageDown),
        Expect(1, 2, FileColumns(15), FileColumns(3), 4), ExtendedKey(scan::kRight),
        Expect(1, 3, FileColumns(27), FileColumns(3), 7)});
}

// Rows of the long layout: the whole line between two blanks.
InputStep ExpectLong(int cursor_row, int first_file, const std::string& selected) {
  return Check([=] {
    for (int row = 1; row <= 12; ++row) {
      const bool is_cursor = row == cursor_row;
      EXPECT_EQ(test_support::AttrAt(kFirstListRow + row - 1, kListCol),
                is_cursor ? kSelected : kNormal)
          << "row " << row;
    }
    EXPECT_EQ(LongRow(1).substr(1, 12), FileColumns(first_file));
    EXPECT_EQ(LongRow(cursor_row).substr(1, 12), selected);
  });
}

TEST_F(FortyLines, LongLayoutScrollsUnderTheCursorAtBothEnds) {
  TheFilePickerOptions().long_layout = true;
  Walk(Steps({{Check([] { EXPECT_EQ(LongRow(1), " F01     .TXT        0  07/03/95 13:05 .A "); }),
               ExpectLong(1, 1, FileColumns(1))},
              Repeat(Down(), 11),
              {ExpectLong(12, 1, FileColumns(12)), Down(), ExpectLong(12, 2, FileColumns(13))},
              Repeat(Up(), 11),
              {ExpectLong(1, 2, FileColumns(2)), Up(), ExpectLong(1, 1, FileColumns(1)),
               ExtendedKey(scan::kEnd), ExpectLong(12, 29, "[C:]        "), Check([] {
                 EXPECT_EQ(LongRow(10), " ..              [REP]  " + LongRow(10).substr(24, 18));
               })}}));
}

TEST_F(FortyLines, LongCheckBoxRedrawsFromTheFirstLine) {
  Walk({Down(), Down(), Click(kLongRow, 62)[0], Click(kLongRow, 62)[1],
        ExpectLong(1, 1, FileColumns(1))});
  EXPECT_TRUE(TheFilePickerOptions().long_layout);
}

TEST_F(FortyLines, ScrollBarArrowsAndTrackMoveTheSelection) {
  const int bar_top = kFirstListRow, bar_bottom = kFirstListRow + 11;
  Walk(Steps({Click(bar_bottom, kBarCol),
              {Expect(2, 1, FileColumns(2), FileColumns(1), 1)},
              Click(bar_top, kBarCol),
              {Expect(1, 1, FileColumns(1), FileColumns(1), 1)},
              Click(bar_top + 10, kBarCol),  // track position 10: the last line
              {Expect(12, 3, "[C:]        ", FileColumns(5), 10)},
              Click(bar_top + 5, kBarCol),  // position 5: line 39 * 4 / 9 + 1 = 18
              {Expect(2, 2, FileColumns(18), FileColumns(5), 5)},
              Click(bar_top + 1, kBarCol),  // position 1: the first line
              {Expect(1, 1, FileColumns(1), FileColumns(1), 1)}}));
}

TEST_F(FortyLines, ClicksOnTheBoxLinesMoveOneLineAndClicksOnCellsSelectThem) {
  Walk(Steps({Click(kFirstListRow + 3, 35),  // row 4 of column 2: line 16
              {Expect(4, 2, FileColumns(16), FileColumns(1), 4)},
              Click(kFirstListRow - 1, 20),  // the box's top line: up one
              {Expect(3, 2, FileColumns(15), FileColumns(1), 4)},
              Click(kFirstListRow + 12, 50),  // the bottom line: down one
              {Expect(4, 2, FileColumns(16), FileColumns(1), 4)},
              Click(kFirstListRow + 11, 50),  // row 12 of column 3: line 36
              {Expect(12, 3, FileColumns(36), FileColumns(1), 9)}}));
}

TEST_F(FilePickerTest, ThumbStaysOnTheFirstPositionWithTwelveLinesOrFewer) {
  for (int i = 1; i <= 9; ++i) tree().MakeFile(FileName(i));  // with .., [A:], [C:]: 12 lines
  Pick({Tab(), ExtendedKey(scan::kEnd), Check([] {
          EXPECT_EQ(SelectedName(), "[C:]        ");
          EXPECT_TRUE(CellSelected(12, 1));
          EXPECT_EQ(Thumb(), 1);
        }),
        Click(kFirstListRow + 5, kBarCol)[0], Click(kFirstListRow + 5, kBarCol)[1],
        Check([] { EXPECT_EQ(SelectedName(), "[C:]        ") << "the track does nothing"; }),
        Escape()});
}

// SUB is line 4: row 4 of column 1, screen row 12.
class DoubleClick : public FilePickerTest {
 protected:
  void SetUp() override {
    FilePickerTest::SetUp();
    tree().MakeFile("A.TXT");
    tree().MakeFile("B.TXT");
    tree().MakeDir("SUB");
  }
  // Two clicks on SUB, the second `gap` seconds after the release of the first; the field
  // afterwards.
  std::string FieldAfterClicks(double gap) {
    std::string field;
    const int row = kFirstListRow + 3;
    Pick(Steps({{Tab(), SetTime(1000.0)},
                Click(row, 20),
                {SetTime(1000.0 + gap)},
                Click(row, 20),
                {Check([&] { field = FieldText(); }), Escape()}}));
    return field;
  }
};

TEST_F(DoubleClick, TwoClicksThreeTenthsApartOpenTheLine) {
  EXPECT_EQ(FieldAfterClicks(0.3), Dir("SUB") + "\\*.*");
}

TEST_F(DoubleClick, TwoClicksFourTenthsApartOnlySelectIt) {
  EXPECT_EQ(FieldAfterClicks(0.4), Dir() + "\\*.*");
}

TEST_F(DoubleClick, TheTimeRunsFromTheReleaseOfTheFirstClick) {
  std::string field;
  const int row = kFirstListRow + 3;
  // The first click is held for a second: 0.2 s after its release still counts.
  Pick(Steps({{Tab(), SetTime(500.0), Mouse(row, 20, true), SetTime(501.0), Mouse(row, 20, false),
               SetTime(501.2)},
              Click(row, 20),
              {Check([&] { field = FieldText(); }), Escape()}}));
  EXPECT_EQ(field, Dir("SUB") + "\\*.*");
}

TEST_F(DoubleClick, AcrossMidnight) {
  std::string field;
  const int row = kFirstListRow + 3;
  Pick(Steps({{Tab(), SetTime(86399.9)},
              Click(row, 20),
              {SetTime(0.1)},
              Click(row, 20),
              {Check([&] { field = FieldText(); }), Escape()}}));
  EXPECT_EQ(field, Dir("SUB") + "\\*.*");
}

TEST_F(DoubleClick, DoubleClickOnAFileChoosesIt) {
  const int row = kFirstListRow + 1;  // B.TXT
  const std::string result =
      Pick(Steps({{Tab(), SetTime(10.0)}, Click(row, 20), {SetTime(10.1)}, Click(row, 20)}));
  EXPECT_EQ(result.substr(0, Dir().size() + 13), Dir() + "\\B       .TXT");
}

}  // namespace
}  // namespace picker_test
