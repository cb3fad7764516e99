// Who may be living: the birth date read from the birth text, and the hundred-year rule on a
// fixed "today".
#include "site/living.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/database_writer.h"

namespace {

// A full date text wins wherever it stands, even when a lone year comes earlier: "en 1950, marié
// le 01/02/1975" gives 1975. Digits touching a date or a year disqualify it, so 123/05/19501 gives
// nothing.
TEST(BirthDateInText, TakesTheFirstDateTextElseTheFirstYear) {
  struct {
    std::string text;
    int year, month, day;
  } cases[] = {
      {"n\x82 le 14/02/1788 \x85 Rouen", 1788, 2, 14},
      {"n\x82"
       "e le ?\?/05/1950",
       1950, 5, 0},
      {"n\x82 le 31/?\?/1950", 1950, 0, 0},  // a day without its month says nothing
      {"n\x82 le ?\?/?\?/????", 0, 0, 0},
      {"n\x82"
       "e vers 1950 \x85 Lyon",
       1950, 0, 0},
      {"n\x82 en 1950, mari\x82 le 01/02/1975", 1975, 2, 1},  // the date text wins
      {"n\x82 \x85 Paris 75012", 0, 0, 0},                    // five digits are no year
      {"n\x82 \x85 Rouen", 0, 0, 0},
      {"", 0, 0, 0},
      {"123/05/19501", 0, 0, 0},
  };
  for (const auto& c : cases) {
    const CivilDate d = BirthDateInText(c.text);
    EXPECT_EQ(d.year, c.year) << c.text;
    EXPECT_EQ(d.month, c.month) << c.text;
    EXPECT_EQ(d.day, c.day) << c.text;
  }
}

TEST(MayBeLiving, BornLessThanAHundredYearsAgoWithoutDeath) {
  // The hundredth birthday itself already counts as too old: 15/06/1925 is out and 16/06/1925 is
  // in. Missing parts are taken as late as they could be, so 1925 alone may still be living, while
  // 1924 alone cannot be. Without a birth year the answer is no.
  const CivilDate today{2025, 6, 15};
  struct {
    const char* what;
    std::string birth, death;
    bool living;
  } cases[] = {
      {"born 1990", "n\x82 le 01/01/1990", "", true},
      {"born 1990, died", "n\x82 le 01/01/1990",
       "d\x82"
       "c\x82"
       "d\x82 en 2001",
       false},
      {"born 1800", "n\x82 le 01/01/1800", "", false},
      {"a hundred tomorrow", "n\x82 le 16/06/1925", "", true},
      {"a hundred today", "n\x82 le 15/06/1925", "", false},
      {"1925, month unknown after June", "n\x82 le ?\?/07/1925", "", true},
      {"1925, May", "n\x82 le ?\?/05/1925", "", false},
      {"1925 alone: may not be a hundred yet", "n\x82 en 1925", "", true},
      {"1924 alone", "n\x82 en 1924", "", false},
      {"no birth year", "n\x82 \x85 Rouen", "", false},
      {"no birth text", "", "", false},
      {"born in the future", "n\x82 en 2030", "", true},
      {"padded death text of spaces", "n\x82 en 1990", "      ", true},
  };
  for (const auto& c : cases) {
    PersonLine p;
    // The birth text is padded to 60 as the reader delivers it; the death text is passed as
    // written, so both an empty one and one of spaces must mean no death.
    p.text1 = testdb::Pad(c.birth, 60);
    p.text2 = c.death;
    EXPECT_EQ(MayBeLiving(p, today), c.living) << c.what;
  }
}

TEST(ParseIsoDate, ReadsOnlyYearMonthDay) {
  CivilDate d;
  EXPECT_TRUE(ParseIsoDate("2025-06-15", d));
  EXPECT_EQ(d.year, 2025);
  EXPECT_EQ(d.month, 6);
  EXPECT_EQ(d.day, 15);
  // One fault each: a month of one digit, month 13, day 32, another order, no text, year zero.
  for (const char* bad : {"2025-6-15", "2025-13-01", "2025-06-32", "15/06/2025", "", "0000-01-01"})
    EXPECT_FALSE(ParseIsoDate(bad, d)) << bad;
}

TEST(TodayByClock, IsAPlausibleDate) {
  // This reads the real clock, so only ranges can be checked, and a machine set to before 2024
  // fails here.
  const CivilDate d = TodayByClock();
  EXPECT_GE(d.year, 2024);
  EXPECT_GE(d.month, 1);
  EXPECT_LE(d.month, 12);
  EXPECT_GE(d.day, 1);
  EXPECT_LE(d.day, 31);
}

}  // namespace
