// The Republican calendar: conversions checked against the dates the calendar is known by and
// against a day count of its own, and the converter dialog driven as a user drives it.
#include "tools/republican_calendar.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/screen.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
#include "tools/republican_dialog.h"
#include "ui/windows.h"

namespace {

using test_support::Check;
using test_support::ExtendedKey;
using test_support::InputStep;
using test_support::Key;
using test_support::Mouse;
using test_support::ScreenText;
using test_support::StartScript;

// ---- Conversions ----

struct ConversionCase {
  // The fields stand in the order the conversion takes its arguments, year first, while dates are
  // printed day first. The expected date is text of exactly ten characters, DD/MM/YYYY.
  int16_t year, month, day;
  const char* gregorian;
};

// GoogleTest finds this overload by the type's namespace and uses it to name a failing case.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const ConversionCase& c, std::ostream* os) {
  *os << c.day << " " << c.month << " " << c.year;
}

// The parameterized fixture holds no state; TEST_P needs it so that each known date runs as a test
// of its own.
class ConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionTest, ResultLineShowsTheGregorianDate) {
  const ConversionCase& c = GetParam();
  const std::string line = RepublicanResultLine(c.year, c.month, c.day);
  // The date is cut from the end of the line, because the day and month name before it vary in
  // length. The line must hold at least ten characters, or the unsigned subtraction wraps and
  // substr throws.
  EXPECT_EQ(line.substr(line.size() - 10), c.gregorian) << line;
}

// The dates are picked around the leap days of both calendars. Year III has a sixth complementary
// day, so year IV begins on 23 September instead of the 22nd, and after year XI the start moves to
// the 24th. 10 Ventôse is 29 February in 1796 but 1 March in 1800, which is no Gregorian leap
// year.
INSTANTIATE_TEST_SUITE_P(
    KnownDates, ConversionTest,
    ::testing::Values(
        ConversionCase{1, 1, 1, "22/09/1792"}, ConversionCase{2, 2, 5, "26/10/1793"},
        ConversionCase{1, 3, 30, "20/12/1792"}, ConversionCase{2, 4, 11, "31/12/1793"},
        ConversionCase{2, 4, 12, "01/01/1794"}, ConversionCase{2, 5, 1, "20/01/1794"},
        ConversionCase{4, 1, 1, "23/09/1795"}, ConversionCase{4, 6, 10, "29/02/1796"},
        ConversionCase{4, 6, 30, "20/03/1796"}, ConversionCase{8, 6, 10, "01/03/1800"},
        ConversionCase{9, 6, 11, "02/03/1801"}, ConversionCase{12, 1, 1, "24/09/1803"},
        ConversionCase{12, 4, 12, "03/01/1804"}, ConversionCase{12, 7, 1, "22/03/1804"},
        ConversionCase{3, 13, 1, "17/09/1795"}, ConversionCase{11, 13, 6, "23/09/1803"},
        ConversionCase{14, 12, 30, "17/09/1806"}));

// The single leading blank stays in front of two-digit days too, so the text is not padded to a
// fixed width: " 5 Brumaire" but " 30 Pluviôse". Accented letters are single bytes of the DOS code
// page, 0x82 for é and 0x93 for ô.
TEST(RepublicanResultLine, DayHasOneLeadingSpaceAndNoZero) {
  EXPECT_EQ(RepublicanResultLine(2, 2, 5), " 5 Brumaire AN II = 26/10/1793");
  EXPECT_EQ(RepublicanResultLine(1, 1, 1), " 1 Vend\x82miaire AN I = 22/09/1792");
  EXPECT_EQ(RepublicanResultLine(11, 13, 6), " 6 Jours Compl. AN XI = 23/09/1803");
  EXPECT_EQ(RepublicanResultLine(13, 5, 30), " 30 Pluvi\x93se AN XIII = 19/02/1805");
}

// Days from 1 March of year 0 of the proleptic Gregorian calendar (leap years: every fourth,
// not centuries, but every fourth century).
long DayNumber(int y, int m, int d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the very end of the counted year.
  if (m <= 2) --y;
  // An era is 400 years, or 146097 days, after which the leap-year pattern repeats. The division
  // truncates toward zero, so the count holds for years from 0 on.
  const int era = y / 400;
  const int yoe = y - era * 400;
  // March becomes 0 and February 11.
  const int mp = (m + 9) % 12;
  // The fraction gives the days before the month without a table. For September mp is 6 and (918 +
  // 2) / 5 = 184, so 22 September is day 205 of a year that starts on 1 March.
  const int doy = (153 * mp + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097L + doe;
}

// Inverse of DayNumber for numbers from 0 on. 22 September 1792 has number 654720, which is era 4
// and day 70332 within it.
GregorianDate FromDayNumber(long n) {
  const long era = n / 146097;
  const long doe = n - era * 146097;
  // Leap days are taken out before dividing by 365: one for each 1460 days, given back for each
  // century, and one more for the era's last day. For day 70332 this is (70332 - 48 + 1) / 365 =
  // 192, so the year is 1600 + 192.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula of DayNumber: day 205 gives 1027 / 153 = 6, which is September, and
  // 205 - 184 + 1 = 22.
  const long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February were counted with the year before, so they get their year back here.
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
  return GregorianDate{static_cast<int16_t>(d), static_cast<int16_t>(m), static_cast<int16_t>(y)};
}

// Walks the calendar day by day and compares each conversion with a plain count from the first
// day, so one wrong year length would show in every day after it.
TEST(RepublicanToGregorian, EveryDayOfYearsIToXIVFollowsFrom22September1792) {
  const long start = DayNumber(1792, 9, 22);
  // Counts all days since the start, including complementary days that are not converted, while
  // checked counts the conversions made. The two differ by five for each ordinary year.
  long elapsed = 0;
  int checked = 0;
  for (int16_t year = 1; year <= 14; ++year) {
    const bool sextile = year == 3 || year == 7 || year == 11;
    for (int16_t month = 1; month <= (sextile ? 13 : 12); ++month) {
      for (int16_t day = 1; day <= (month == 13 ? 6 : 30); ++day, ++elapsed, ++checked) {
        const GregorianDate want = FromDayNumber(start + elapsed);
        const GregorianDate got = RepublicanToGregorian(year, month, day);
        // An assertion that stops at the first wrong day, since one slip would otherwise report
        // thousands of them.
        ASSERT_TRUE(got.day == want.day && got.month == want.month && got.year == want.year)
            << "day " << day << " of month " << month << " of year " << year << ": got " << got.day
            << "/" << got.month << "/" << got.year << ", want " << want.day << "/" << want.month
            << "/" << want.year;
      }
      // Sextile years have already counted their six extra days in the month 13 loop. Without this
      // step 1 Vendémiaire of year II would be expected on 17 September 1793 instead of the 22nd.
      if (month == 12 && !sextile) elapsed += 5;  // the year's five complementary days
    }
  }
  // Fourteen years of twelve 30-day months, plus six extra days in each of the three sextile
  // years: 5058 conversions. This guards against a loop that silently skips days.
  EXPECT_EQ(checked, 14 * 360 + 3 * 6);
  EXPECT_EQ(FromDayNumber(start + elapsed).year, 1806) << "year XV begins in September 1806";
}

// ---- The dialog ----

// Screen rows and columns of the choices, as drawn.
int YearRow(int year) {
  return 4 + year;
}
int MonthRow(int month) {
  return 4 + month;
}
// Six days share a line, and a frame line lies between two lines of numbers, hence the step of
// two: day 13 is on row 6 + 2 * 2 = 10.
int DayRow(int day) {
  return 6 + 2 * ((day - 1) / 6);
}
// Gives the column of the number's first digit. A cell is four columns wide plus a wall, so day 1
// is at 47 inside columns 46 to 49, and day 5 at 67.
int DayCol(int day) {
  return 46 + 5 * ((day - 1) % 6) + 1;
}

// One event with the left button down and no release. The button therefore stays held from one
// press to the next, and the dialog has to cope with that.
std::vector<InputStep> Press(int row, int col) {
  return {Mouse(row, col, true)};
}

// Flattens the groups in order, so that presses, keys and checks can be written side by side in
// one script.
std::vector<InputStep> Join(std::vector<std::vector<InputStep>> parts) {
  std::vector<InputStep> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

constexpr uint8_t kBar = 0x0F;   // the keyboard highlight: bright white on black
constexpr uint8_t kText = 0x70;  // black on light grey

class ConverterTest : public test_support::ToolkitTest {
 protected:
  // The result line as it stands on screen row 7 of "Date Convertie", without the blanks.
  static std::string ResultOnScreen() {
    // The trimming also drops the blank that the result line begins with, so expected texts here
    // start with the day itself. An all-blank row gives an empty string.
    std::string row = ScreenText(7, 10, 71);
    const size_t first = row.find_first_not_of(' ');
    const size_t last = row.find_last_not_of(' ');
    return first == std::string::npos ? "" : row.substr(first, last - first + 1);
  }
};

TEST_F(ConverterTest, MouseChoicesGiveTheResultWindowAndLeaveAllFourOpen) {
  // The checks inside the script run while the dialog waits for input. These flags prove that both
  // were reached.
  bool months_seen = false, grid_seen = false;
  StartScript(Join(
      {Press(YearRow(2), 8),
       {Check([&] {
         months_seen = true;
         EXPECT_EQ(ScreenText(3, 18, 37),
                   "\xDA\xC4\xC4\xC4\xC4\xC4\xC4 MOIS \xC4\xC4\xC4\xC4\xC4\xC4\xBF");
         // The twelve months fill rows 5 to 16. Row 17 is kept for the complementary days and
         // stays blank, because year II is not sextile.
         EXPECT_EQ(ScreenText(5, 19, 36), "    Vend\x82miaire   ");
         EXPECT_EQ(ScreenText(16, 19, 36), "     Fructidor    ");
         EXPECT_EQ(ScreenText(17, 19, 36), std::string(18, ' '));
       })},
       Press(MonthRow(2), 25),
       {Check([&] {
         grid_seen = true;
         // The two cuts leave columns 45 to 50, the first cell's top edge with the corner and the
         // joint to the next cell.
         EXPECT_EQ(ScreenText(5, 44, 76).substr(1, 31).substr(0, 6), "\xDA\xC4\xC4\xC4\xC4\xC2");
         EXPECT_EQ(ScreenText(6, 45, 75), "\xB3 01 \xB3 02 \xB3 03 \xB3 04 \xB3 05 \xB3 06 \xB3");
         EXPECT_EQ(ScreenText(14, 45, 75), "\xB3 25 \xB3 26 \xB3 27 \xB3 28 \xB3 29 \xB3 30 \xB3");
         EXPECT_EQ(ScreenText(15, 45, 45), "\xC0");
         EXPECT_EQ(ScreenText(15, 75, 75), "\xD9");
       })},
       Press(DayRow(5), DayCol(5))}));
  ConvertRepublicanDate();
  EXPECT_TRUE(months_seen);
  EXPECT_TRUE(grid_seen);
  // The text is 30 characters long and stands in columns 26 to 55. The check after it makes sure
  // that the column before is blank.
  EXPECT_EQ(ScreenText(7, 26, 55), " 5 Brumaire AN II = 26/10/1793");
  EXPECT_EQ(ScreenText(7, 25, 25), " ");
  // The year list stays, with its blank first row; "Date Convertie" covers rows 5 to 10.
  EXPECT_EQ(ScreenText(12, 3, 14), "   AN VIII  ");
  EXPECT_EQ(ScreenText(18, 3, 14), "   AN XIV   ");
  EXPECT_EQ(ScreenText(4, 3, 14), std::string(12, ' '));
  // Ten windows are free at the start, so six means that the three lists and the result are all
  // still open.
  EXPECT_EQ(FreeWindowCount(), 6);
  const Window* result = FindWindow(CurrentWindow());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->title, "Date Convertie");
  EXPECT_EQ(platform::GetCell(7, 30).attr, 0x09) << "light blue on the dark background";
}

// Year XI adds a thirteenth row to the month list, and month 13 shrinks the day grid to a single
// line of six cells whose bottom edge is already on row 7.
TEST_F(ConverterTest, SextileYearOffersSixComplementaryDays) {
  StartScript(Join({Press(YearRow(11), 8),
                    {Check([] { EXPECT_EQ(ScreenText(17, 19, 36), "   Jours Compl.   "); })},
                    Press(MonthRow(13), 25),
                    {Check([] {
                      EXPECT_EQ(ScreenText(6, 45, 75),
                                "\xB3 01 \xB3 02 \xB3 03 \xB3 04 \xB3 05 \xB3 06 \xB3");
                      EXPECT_EQ(platform::GetCell(7, 45).ch, 0xC0);
                      EXPECT_EQ(ScreenText(8, 41, 78), std::string(38, ' '));
                    })},
                    // Only the first number line exists: a press on row 8 chooses nothing.
                    Press(8, DayCol(2)),
                    Press(DayRow(6), DayCol(6))}));
  ConvertRepublicanDate();
  EXPECT_EQ(ResultOnScreen(), "6 Jours Compl. AN XI = 23/09/1803");
}

// Each list gets its misses first and then one hit at the edge of an item: column 14 for year II,
// column 19 for Nivôse, column 74 for day 12. A miss that chose something would shift the rest of
// the script and change the result or leave steps over.
TEST_F(ConverterTest, PressesOutsideTheItemsAndTheRightButtonChooseNothing) {
  StartScript(
      Join({// Year list: the blank rows, the frame, the right button, a key that moves nothing.
            Press(4, 8),
            Press(19, 8),
            Press(YearRow(3), 2),
            Press(YearRow(3), 15),
            {Mouse(YearRow(3), 8, false, true), Mouse(YearRow(3), 8, false), Key("1")},
            Press(YearRow(2), 14),
            // Month list: row 17 is blank outside years III, VII and XI.
            Press(17, 25),
            Press(MonthRow(4), 37),
            Press(MonthRow(4), 19),
            // Day grid: frame lines, cell walls, the grid's outer frame, beyond the cells.
            Press(5, DayCol(1)),
            Press(7, DayCol(1)),
            Press(DayRow(13), 50),
            Press(DayRow(13), 45),
            Press(DayRow(13), 75),
            Press(DayRow(13), 76),
            Press(16, DayCol(3)),
            Press(DayRow(12), 74)}));
  ConvertRepublicanDate();
  EXPECT_EQ(test_support::StepsLeft(), 0);
  EXPECT_EQ(ResultOnScreen(), "12 Niv\x93se AN II = 01/01/1794");
}

TEST_F(ConverterTest, ButtonHeldFromTheLastChoiceWaitsUntilThePointerReachesAnItem) {
  // The year is chosen by a press that is never released; the pointer is then moved away, so
  // the held button chooses no month until the mouse is dragged onto one.
  StartScript(Join({Press(YearRow(1), 8),
                    {Check([] {
                      // Pixel 0,0 is row 1, column 1, outside the month list. The press at 1,1
                      // that follows keeps the button down there and must choose nothing.
                      EXPECT_EQ(platform::TheMouse().x, 0);
                      EXPECT_EQ(platform::TheMouse().y, 0);
                    })},
                    Press(1, 1),
                    Press(MonthRow(3), 25),
                    Press(DayRow(30), DayCol(30))}));
  ConvertRepublicanDate();
  EXPECT_EQ(ResultOnScreen(), "30 Frimaire AN I = 20/12/1792");
}

TEST_F(ConverterTest, KeysWaitingBeforeAChoiceAreThrownAway) {
  // An Enter left in the buffer would otherwise take the item under the bar as soon as a list
  // opens.
  platform::InjectKey("\r");
  StartScript(Join({Press(YearRow(1), 8), Press(MonthRow(1), 25), Press(DayRow(1), DayCol(1))}));
  ConvertRepublicanDate();
  EXPECT_EQ(platform::ReadKey(), "");
  EXPECT_EQ(ResultOnScreen(), "1 Vend\x82miaire AN I = 22/09/1792");
}

TEST_F(ConverterTest, ShowsNothingWithFewerThanFourFreeWindows) {
  // Seven of the ten windows are taken, which leaves three where the dialog needs four. The empty
  // script shows that it returns without waiting for input.
  for (int w = 1; w <= 7; ++w) OpenWindow(w, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 0, 4, "");
  test_support::PaintPattern();
  StartScript({});
  ConvertRepublicanDate();
  EXPECT_TRUE(test_support::PatternIntact());
  EXPECT_EQ(FreeWindowCount(), 3);
}

// The extra Up in the year list and the extra Down after End show that the bar stops at both ends:
// with wrapping, the keys would not arrive at year II and Fructidor.
TEST_F(ConverterTest, WithoutAMouseTheArrowKeysAndEnterChoose) {
  WithoutMouseDriver();
  const int down = platform::scan::kDown, right = platform::scan::kRight;
  StartScript({Check([] {
                 // The bar fills the list's whole inner width, columns 3 to 14.
                 EXPECT_EQ(platform::GetCell(YearRow(1), 3).attr, kBar);
                 EXPECT_EQ(platform::GetCell(YearRow(1), 14).attr, kBar);
               }),
               ExtendedKey(down), Check([] {
                 EXPECT_EQ(platform::GetCell(YearRow(1), 8).attr, kText);
                 EXPECT_EQ(platform::GetCell(YearRow(2), 8).attr, kBar);
               }),
               ExtendedKey(platform::scan::kUp), ExtendedKey(platform::scan::kUp),
               ExtendedKey(down), Key("\r"), ExtendedKey(platform::scan::kEnd), ExtendedKey(down),
               Key("\r"),  // Fructidor
               ExtendedKey(down), ExtendedKey(right), ExtendedKey(right), Check([] {
                 // Down moves a full line, from day 1 to 7, and two steps right reach day 9. The
                 // bar covers its cell, columns 56 to 59, and leaves the walls at 55 and 60 alone.
                 EXPECT_EQ(platform::GetCell(8, 56).attr, kBar);
                 EXPECT_EQ(platform::GetCell(8, 59).attr, kBar);
                 EXPECT_EQ(platform::GetCell(8, 55).attr, kText);
                 EXPECT_EQ(platform::GetCell(8, 60).attr, kText);
               }),
               ExtendedKey(platform::scan::kLeft), Key("\r")});
  ConvertRepublicanDate();
  EXPECT_EQ(ResultOnScreen(), "8 Fructidor AN II = 25/08/1794");
  EXPECT_EQ(FreeWindowCount(), 6);
}

// With a mouse the keys work too: the bar, the arrows and Enter choose beside the mouse.
TEST_F(ConverterTest, WithAMouseTheKeysChooseToo) {
  // Year II comes from the keys, the month from the mouse, and the day from the keys again while
  // the button is still held: two Downs go from 1 over 7 to 13.
  const int down = platform::scan::kDown;
  StartScript(Join({{Check([] { EXPECT_EQ(platform::GetCell(YearRow(1), 8).attr, kBar); }),
                     ExtendedKey(down), Key("\r")},
                    Press(MonthRow(4), 25),
                    {ExtendedKey(down), ExtendedKey(down), Key("\r")}}));
  ConvertRepublicanDate();
  EXPECT_EQ(test_support::StepsLeft(), 0);
  EXPECT_EQ(ResultOnScreen(), "13 Niv\x93se AN II = 02/01/1794");
}

// Escape leaves at every stage, with a mouse as without one: the windows opened so far close
// and the screen is as it was.
TEST_F(ConverterTest, EscapeLeavesAtEveryStageAndPutsTheScreenBack) {
  // The stage is the number of lists answered with Enter before Escape: 0 leaves from the years, 1
  // from the months, 2 from the days.
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    for (bool mouse : {true, false}) {
      SCOPED_TRACE(mouse);
      SetUp();  // a fresh program each time
      if (!mouse) WithoutMouseDriver();
      test_support::PaintPattern();
      std::vector<test_support::InputStep> steps;
      for (int s = 0; s < stage; ++s) steps.push_back(Key("\r"));
      steps.push_back(Key("\x1b"));
      StartScript(steps);
      ConvertRepublicanDate();
      EXPECT_EQ(test_support::StepsLeft(), 0);
      EXPECT_TRUE(test_support::PatternIntact());
      EXPECT_EQ(FreeWindowCount(), 10);
    }
  }
}

TEST_F(ConverterTest, WithoutAMouseEscapeLeavesAndPutsTheScreenBack) {
  WithoutMouseDriver();
  test_support::PaintPattern();
  StartScript({Key("\r"), Key("\r"), Key("\x1b")});
  ConvertRepublicanDate();
  EXPECT_TRUE(test_support::PatternIntact());
  EXPECT_EQ(FreeWindowCount(), 10);
}

TEST(RepublicanToGregorian, DatesOutsideTheCalendarAreRefused) {
  // Each row breaks one limit just past its edge, with one negative month besides: years run from
  // 1 to 14, months to 13 and days to 30. The first element names the tuple type for the others.
  for (auto [year, month, day] : {std::tuple{0, 1, 1},
                                  {15, 1, 1},
                                  {1, 0, 1},
                                  {1, 14, 1},
                                  {1, -3, 1},
                                  {1, 1, 0},
                                  {1, 1, 31}}) {
    EXPECT_EQ(testdb::FatalMessageOf([&] {
                RepublicanToGregorian(static_cast<int16_t>(year), static_cast<int16_t>(month),
                                      static_cast<int16_t>(day));
              }),
              "Illegal function call")
        << day << "/" << month << "/" << year;
  }
}

}  // namespace
