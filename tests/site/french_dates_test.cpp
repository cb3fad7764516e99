// Dates of the tree in French words: every modifier at each precision, the Julian and the
// Republican calendars (the Republic's days, months and years with their Gregorian days), an
// interpreted date, and dates that are shown as written.
#include "site/french_dates.h"

#include <gtest/gtest.h>

#include "tests/support/tree_fixture.h"

namespace {

using testtree::Between;
using testtree::Day;
using testtree::InCalendar;
using tree::Calendar;
using tree::DateModifier;

// One row of the three table tests of FrenchDate: the first field only labels a failure, and the
// last is the whole text expected, so a missing article or a stray space fails the row.
struct Case {
  const char* what;
  tree::Date date;
  const char* french;
};

TEST(FrenchDate, EveryModifierAtEveryPrecision) {
  // A zero or omitted part lowers the precision: Day(1789, 8) is a month and Day(1789) a year. The
  // precision picks the article: a day gives "avant le 3 mars 1901" and "du ... au ...", a year
  // "avant 1901" and "de ... à ...". Between takes its triples as day, month, year, the reverse of
  // Day, so {1, 5, 1780} is 1 May 1780. "De" is elided before a vowel (d'avril), but "à août"
  // stays whole.
  const Case cases[] = {
      {"day", Day(1789, 7, 14), "14 juillet 1789"},
      {"first of the month", Day(1800, 1, 1), "1er janvier 1800"},
      {"month", Day(1789, 8), "août 1789"},
      {"year", Day(1789), "1789"},
      {"about", Day(1850, 0, 0, DateModifier::kAbout), "vers 1850"},
      {"about a day", Day(1850, 3, 2, DateModifier::kAbout), "vers le 2 mars 1850"},
      {"calculated", Day(1850, 0, 0, DateModifier::kCalculated), "vers 1850 (date calculée)"},
      {"estimated", Day(1850, 0, 0, DateModifier::kEstimated), "vers 1850 (date estimée)"},
      {"before a year", Day(1901, 0, 0, DateModifier::kBefore), "avant 1901"},
      {"before a day", Day(1901, 3, 3, DateModifier::kBefore), "avant le 3 mars 1901"},
      {"after a year", Day(1820, 0, 0, DateModifier::kAfter), "après 1820"},
      {"after a month", Day(1820, 4, 0, DateModifier::kAfter), "après avril 1820"},
      {"between years", Between(DateModifier::kBetween, {0, 0, 1780}, {0, 0, 1790}),
       "entre 1780 et 1790"},
      {"between days", Between(DateModifier::kBetween, {1, 5, 1780}, {2, 6, 1780}),
       "entre le 1er mai 1780 et le 2 juin 1780"},
      {"from to years", Between(DateModifier::kFromTo, {0, 0, 1800}, {0, 0, 1810}),
       "de 1800 à 1810"},
      {"from to days", Between(DateModifier::kFromTo, {14, 7, 1800}, {1, 3, 1810}),
       "du 14 juillet 1800 au 1er mars 1810"},
      {"from to months, elided", Between(DateModifier::kFromTo, {0, 4, 1800}, {0, 8, 1801}),
       "d'avril 1800 à août 1801"},
      {"from alone", Day(1800, 0, 0, DateModifier::kFrom), "depuis 1800"},
      {"to a year", Day(1810, 0, 0, DateModifier::kTo), "jusqu'en 1810"},
      {"to a day", Day(1810, 3, 3, DateModifier::kTo), "jusqu'au 3 mars 1810"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrenchDate(c.date), c.french) << c.what;
}

TEST(FrenchDate, OtherCalendarsAreNamedOrConverted) {
  // An interpreted date carries a date that was understood and the words it was read from; both
  // must appear, the words quoted after the date.
  tree::Date interpreted = Day(1789, 7, 14, DateModifier::kInterpreted);
  interpreted.phrase = "le jour de la Bastille";
  // The first triple is the date in its own calendar, the second its Gregorian day. Julian and
  // Hebrew dates show only the first, with the calendar's name. Republican dates show both, and
  // when the second is all zeros the Gregorian span comes from the first: month 10 of year 2 gives
  // "juin-juillet 1794", and month 4, which crosses New Year, names both years. Month 13 holds the
  // complementary days, so {6, 13, 3} is the sixth of them in year III.
  const Case cases[] = {
      {"Julian", InCalendar(Calendar::kJulian, {3, 3, 1650}, {13, 3, 1650}),
       "3 mars 1650 (julien)"},
      {"Julian, about",
       InCalendar(Calendar::kJulian, {0, 0, 1650}, {0, 0, 1650}, DateModifier::kAbout),
       "vers 1650 (julien)"},
      {"Republican day", InCalendar(Calendar::kFrenchRepublican, {26, 10, 2}, {14, 7, 1794}),
       "26 messidor an II (14 juillet 1794)"},
      {"Republican first day", InCalendar(Calendar::kFrenchRepublican, {1, 1, 2}, {22, 9, 1793}),
       "1er vendémiaire an II (22 septembre 1793)"},
      {"Republican month", InCalendar(Calendar::kFrenchRepublican, {0, 10, 2}, {0, 0, 0}),
       "messidor an II (juin-juillet 1794)"},
      {"Republican month across a year",
       InCalendar(Calendar::kFrenchRepublican, {0, 4, 2}, {0, 0, 0}),
       "nivôse an II (décembre 1793-janvier 1794)"},
      {"Republican year, before",
       InCalendar(Calendar::kFrenchRepublican, {0, 0, 3}, {0, 0, 0}, DateModifier::kBefore),
       "avant l'an III (avant 1794-1795)"},
      {"complementary day", InCalendar(Calendar::kFrenchRepublican, {6, 13, 3}, {22, 9, 1795}),
       "6e jour complémentaire an III (22 septembre 1795)"},
      {"Republican beyond year XIV, as the tree gives it",
       InCalendar(Calendar::kFrenchRepublican, {1, 1, 20}, {23, 9, 1811}),
       "1er vendémiaire an XX (23 septembre 1811)"},
      {"Hebrew", InCalendar(Calendar::kHebrew, {15, 8, 5600}, {18, 4, 1840}),
       "15 nissan 5600 (calendrier hébreu)"},
      {"interpreted", interpreted, "14 juillet 1789 (d'après « le jour de la Bastille »)"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrenchDate(c.date), c.french) << c.what;
}

TEST(FrenchDate, WhatIsNotUnderstoodIsShownAsWritten) {
  // Month 13 exists in the Republican calendar but not in the Gregorian one, so the date's own
  // text is shown instead of a month name.
  tree::Date month_out_of_range = Day(1850, 13, 1);
  month_out_of_range.text = "1 XYZ 1850";
  tree::Date other = Day(1850);
  // The year 1850 is filled in, yet it must not be printed alone: in a calendar that has no French
  // wording here, only the original text is faithful.
  other.calendar = Calendar::kOther;
  other.text = "@#DROMAN@ 1850";
  // A default date has neither parts nor text and gives an empty string, not a placeholder.
  const Case cases[] = {
      {"unread", testtree::Unread("la Saint-Jean"), "la Saint-Jean"},
      {"no date", tree::Date{}, ""},
      {"month out of range", month_out_of_range, "1 XYZ 1850"},
      {"another calendar", other, "@#DROMAN@ 1850"},
  };
  for (const Case& c : cases) EXPECT_EQ(FrenchDate(c.date), c.french) << c.what;
}

TEST(GregorianYear, IsTheYearOfTheFirstDayInTheGregorianCalendar) {
  EXPECT_EQ(GregorianYear(Day(1789, 7, 14)), 1789);
  // Year II began on 22 September 1793, so the answer is 1793 although most of that year fell in
  // 1794. The Gregorian triple is all zeros, which means the year has to be worked out from the
  // Republican one.
  EXPECT_EQ(GregorianYear(InCalendar(Calendar::kFrenchRepublican, {0, 0, 2}, {0, 0, 0})), 1793);
  // 25 December 1582 of the Julian calendar was 4 January 1583.
  EXPECT_EQ(GregorianYear(InCalendar(Calendar::kJulian, {25, 12, 1582}, {0, 0, 0})), 1583);
  // Zero stands for no known year, so callers must test for it before comparing years.
  EXPECT_EQ(GregorianYear(testtree::Unread("hier")), 0);
}

}  // namespace
