// A DATE as the tree keeps it: the calendar and the modifier as written, the days in their own
// calendar and in the Gregorian one, the day it sorts by, the phrase.
#include "import/tree_date.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds written GEDCOM date values to ReadTreeDate and compares what comes back with one line of
// text per value. Summary flattens a tree::Date into that line, using Day for each day/month/year,
// so a table row can state calendar, modifier, both renderings of the days, sort day and phrase at
// once. The first table keeps to one calendar and varies the modifiers, and the second varies the
// calendars. SortDay is then called directly, without parsing, to pin the day count that the sort
// numbers in both tables rest on.
std::string Day(const tree::DayMonthYear& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}

// "calendar modifier first [second] = gregorian-first [gregorian-second] #sort [(phrase)]";
// "? (phrase)" when not understood.
std::string Summary(const std::string& value) {
  const tree::Date d = ReadTreeDate(value);
  EXPECT_EQ(d.text, value);
  const std::string phrase = d.phrase.empty() ? "" : " (" + d.phrase + ")";
  if (!d.understood) {
    // The returned "?" has no room for the sort day, so it is checked here: a value that is not
    // understood must sort as 0.
    EXPECT_EQ(d.sort_day, 0) << value;
    return "?" + phrase;
  }
  // Both tables are indexed by the enumerator's integer value, so their order must follow the
  // enums; an enumerator inserted in the middle would shift the names after it.
  static const char* const kCalendars[] = {"gregorian", "julian", "republican", "hebrew", "other"};
  static const char* const kModifiers[] = {"none",   "about",   "calculated", "estimated",
                                           "before", "after",   "between",    "from",
                                           "to",     "from-to", "interpreted"};
  // Only these two modifiers carry a second date; for the others d.second is not shown, and so not
  // checked.
  const bool two =
      d.modifier == tree::DateModifier::kBetween || d.modifier == tree::DateModifier::kFromTo;
  std::string s = std::string(kCalendars[static_cast<int>(d.calendar)]) + " " +
                  kModifiers[static_cast<int>(d.modifier)] + " " + Day(d.first);
  if (two) s += " " + Day(d.second);
  s += " = " + Day(d.first_gregorian);
  if (two) s += " " + Day(d.second_gregorian);
  return s + " #" + std::to_string(d.sort_day) + phrase;
}

TEST(TreeDate, ModifiersAsWritten) {
  // Missing parts read as 0 but sort as 1: "1850" sorts on 1 January, 2396759, "12 JAN 1850" 11
  // days later and "FEB 1850" 31 days later. A range sorts by its first end, and the double year
  // 1750/51 is read as 1751. 31 April does not exist, so that value is not understood.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12 JAN 1850", "gregorian none 12/1/1850 = 12/1/1850 #2396770"},
      {"JAN 1850", "gregorian none 0/1/1850 = 0/1/1850 #2396759"},
      {"1850", "gregorian none 0/0/1850 = 0/0/1850 #2396759"},
      {"ABT 1850", "gregorian about 0/0/1850 = 0/0/1850 #2396759"},
      {"vers 1850", "gregorian about 0/0/1850 = 0/0/1850 #2396759"},
      {"CAL 1850", "gregorian calculated 0/0/1850 = 0/0/1850 #2396759"},
      {"EST FEB 1850", "gregorian estimated 0/2/1850 = 0/2/1850 #2396790"},
      {"BEF 1850", "gregorian before 0/0/1850 = 0/0/1850 #2396759"},
      {"AFT 1850", "gregorian after 0/0/1850 = 0/0/1850 #2396759"},
      {"BET 1790 AND 1820", "gregorian between 0/0/1790 0/0/1820 = 0/0/1790 0/0/1820 #2374845"},
      {"entre 1790 et 1820", "gregorian between 0/0/1790 0/0/1820 = 0/0/1790 0/0/1820 #2374845"},
      {"FROM 1790", "gregorian from 0/0/1790 = 0/0/1790 #2374845"},
      {"TO 1820", "gregorian to 0/0/1820 = 0/0/1820 #2385801"},
      {"FROM 1790 TO 1820", "gregorian from-to 0/0/1790 0/0/1820 = 0/0/1790 0/0/1820 #2374845"},
      {"INT 12 JAN 1850 (vers la mi-janvier)",
       "gregorian interpreted 12/1/1850 = 12/1/1850 #2396770 (vers la mi-janvier)"},
      {"12 JAN 1850 (selon le curé)",
       "gregorian none 12/1/1850 = 12/1/1850 #2396770 (selon le curé)"},
      {"1 FEB 1750/51", "gregorian none 1/2/1751 = 1/2/1751 #2360631"},
      {"(pendant la Révolution)", "? (pendant la Révolution)"},
      {"31 APR 1850", "?"},
      {"", "?"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Summary(value), expected) << value;
}

TEST(TreeDate, CalendarsKeepTheirOwnDaysBesideTheGregorianOnes) {
  // The Julian 1 January 1700 lies ten days behind, hence 11 January. 1 VEND 2 is day 2376205; 5
  // BRUM 2 comes 30 + 4 days later, and the complementary days count as month 13, 360 days later.
  // In the mixed range the second end falls before the first once both are Gregorian, and the
  // order written is still kept.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@#DGREGORIAN@ 12 JAN 1850", "gregorian none 12/1/1850 = 12/1/1850 #2396770"},
      {"@#DJULIAN@ 1 JAN 1700", "julian none 1/1/1700 = 11/1/1700 #2341983"},
      {"JULIAN 4 OCT 1582", "julian none 4/10/1582 = 14/10/1582 #2299160"},
      {"ABT @#DJULIAN@ 1 JAN 1700", "julian about 1/1/1700 = 11/1/1700 #2341983"},
      // Without its day a Julian date is not moved: its year is the Gregorian one.
      {"@#DJULIAN@ 1700", "julian none 0/0/1700 = 0/0/1700 #2341973"},
      {"@#DFRENCH R@ 5 BRUM 2", "republican none 5/2/2 = 26/10/1793 #2376239"},
      {"FRENCH_R 5 BRUM 2", "republican none 5/2/2 = 26/10/1793 #2376239"},
      {"5 brumaire an II", "republican none 5/2/2 = 26/10/1793 #2376239"},
      {"12 Nivôse an XII", "republican none 12/4/12 = 3/1/1804 #2379959"},
      {"@#DFRENCH R@ 1 COMP 2", "republican none 1/13/2 = 17/9/1794 #2376565"},
      // A month or a year alone: what the Gregorian calendar can say of all its days.
      {"@#DFRENCH R@ BRUM 2", "republican none 0/2/2 = 0/0/1793 #2375941"},
      {"an II", "republican none 0/0/2 = 0/0/1794 #2376306"},
      {"BET @#DFRENCH R@ 1 VEND 2 AND @#DFRENCH R@ 5 BRUM 2",
       "republican between 1/1/2 5/2/2 = 22/9/1793 26/10/1793 #2376205"},
      // Two calendars in one range: both ends in the one they share.
      {"FROM @#DJULIAN@ 1 JAN 1700 TO 1 JAN 1700",
       "gregorian from-to 11/1/1700 1/1/1700 = 11/1/1700 1/1/1700 #2341983"},
      {"@#DHEBREW@ 1 TSH 5600", "?"},
      {"@#DROMAN@ 753", "?"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Summary(value), expected) << value;
}

TEST(TreeDate, TheSortDayCountsAnUnknownMonthOrDayAsTheFirst) {
  EXPECT_EQ(SortDay(CalendarDate{1, 1, 2000}), 2451545);  // the Julian day number of J2000
  EXPECT_EQ(SortDay(CalendarDate{0, 0, 2000}), 2451545);
  EXPECT_EQ(SortDay(CalendarDate{0, 3, 2000}), SortDay(CalendarDate{1, 3, 2000}));
  // 2000 divides by 400 and has a 29 February between the two days; 1900, on the next line, does
  // not.
  EXPECT_EQ(SortDay(CalendarDate{1, 3, 2000}) - SortDay(CalendarDate{28, 2, 2000}), 2);  // leap
  EXPECT_EQ(SortDay(CalendarDate{1, 3, 1900}) - SortDay(CalendarDate{28, 2, 1900}), 1);
  EXPECT_EQ(SortDay(CalendarDate{}), 0);
}

}  // namespace
