// The day numbers that the tree's dates sort by, against days whose numbers are known, and the
// way back from a number to its Gregorian day over twenty-five centuries.
#include "tree/day_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(DayNumbers, KnownDays) {
  struct Case {
    const char* what;
    bool julian;
    int year, month, day;
    int64_t number;
  };
  // Years are counted with a year 0, so -4712 is 4713 BC. Both epoch rows name the same day,
  // number 0. The two Rome rows are neighbours although ten dates lie between them, and the Julian
  // 29 February 1900 is the Gregorian 13 March.
  const Case cases[] = {
      {"the epoch, Gregorian", false, -4713, 11, 24, 0},
      {"the epoch, Julian", true, -4712, 1, 1, 0},
      {"the last Julian day in Rome", true, 1582, 10, 4, 2299160},
      {"the first Gregorian day in Rome", false, 1582, 10, 15, 2299161},
      {"the Republic's first day", false, 1792, 9, 22, 2375840},
      {"1970-01-01", false, 1970, 1, 1, 2440588},
      {"2000-01-01", false, 2000, 1, 1, 2451545},
      {"a leap day", false, 2000, 2, 29, 2451604},
      {"the day after 28 February 1900, no leap year", false, 1900, 3, 1, 2415080},
      {"29 February 1900 in the Julian calendar", true, 1900, 2, 29, 2415092},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.julian ? tree::JulianCalendarDayNumber(c.year, c.month, c.day)
                       : tree::GregorianDayNumber(c.year, c.month, c.day),
              c.number);
    // GregorianDayOf answers in the Gregorian calendar, so a Julian row would not come back as the
    // date it was given.
    if (!c.julian) {
      const tree::DayMonthYear back = tree::GregorianDayOf(c.number);
      EXPECT_EQ(back.year, c.year);
      EXPECT_EQ(back.month, c.month);
      EXPECT_EQ(back.day, c.day);
    }
  }
}

// A full round trip over some 950,000 days also proves that no two numbers give the same date.
TEST(DayNumbers, EveryDayComesBackAsItself) {
  for (int64_t n = tree::GregorianDayNumber(-500, 1, 1); n < tree::GregorianDayNumber(2100, 1, 1);
       ++n) {
    const tree::DayMonthYear d = tree::GregorianDayOf(n);
    ASSERT_EQ(tree::GregorianDayNumber(d.year, d.month, d.day), n) << n;
  }
}

}  // namespace
