/*
 * Turns one end of a tree date into its first and last Gregorian days. Gregorian and Julian ends
 * go through a day count, while Republican ones have the two limits of their period converted
 * separately. Other calendars, and Republican ends that fail their checks, fall back on the
 * Gregorian parts the date itself carries.
 */
#include "site/gregorian_days.h"

#include <cstdint>

#include "tools/republican_calendar.h"

namespace {

using tree::Calendar;
using tree::DayMonthYear;

// Zero stands for an unknown month or day and passes, but a day without its month does not.
bool InRange(const DayMonthYear& d, int months, int days) {
  return d.year != 0 && d.month >= 0 && d.month <= months && d.day >= 0 && d.day <= days &&
         (d.day == 0 || d.month != 0);
}

// Days of a Gregorian or Julian end, through the day count of its calendar.
DaySpan SpanIn(const DayMonthYear& d, long (*days_of)(const CivilDate&)) {
  const int first_month = d.month != 0 ? d.month : 1;
  const int first_day = d.day != 0 ? d.day : 1;
  long last;
  // The last day is the day before the next period starts, so no month lengths are needed: month 2
  // of 1871 ends one day before 1 March, on 28 February.
  if (d.day != 0)
    last = days_of(CivilDate{d.year, d.month, d.day});
  else if (d.month != 0 && d.month < 12)
    last = days_of(CivilDate{d.year, d.month + 1, 1}) - 1;
  else
    last = days_of(CivilDate{d.year + 1, 1, 1}) - 1;
  return DaySpan{CivilFromDays(days_of(CivilDate{d.year, first_month, first_day})),
                 CivilFromDays(last)};
}

CivilDate FromRepublic(int year, int month, int day) {
  const GregorianDate g = RepublicanToGregorian(
      static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day));
  return CivilDate{g.year, g.month, g.day};
}

bool RepublicanSpan(const DayMonthYear& d, DaySpan* span) {
  if (d.year < 1 || d.year > kRepublicanYears || !InRange(d, 13, 30)) return false;
  const int complementary = IsSextileYear(static_cast<int16_t>(d.year)) ? 6 : 5;
  if (d.month == 13 && d.day > complementary) return false;
  if (d.day != 0) {
    span->first = span->last = FromRepublic(d.year, d.month, d.day);
    return true;
  }
  // Without a month the span runs from day 1 of month 1 to the last complementary day, 5 or 6 of
  // month 13.
  const int last_month = d.month != 0 ? d.month : 13;
  span->first = FromRepublic(d.year, d.month != 0 ? d.month : 1, 1);
  span->last = FromRepublic(d.year, last_month, last_month == 13 ? complementary : 30);
  return true;
}

}  // namespace

bool GregorianSpan(const tree::Date& date, bool second, DaySpan* span) {
  if (!date.understood) return false;
  const DayMonthYear& d = second ? date.second : date.first;
  const DayMonthYear& given = second ? date.second_gregorian : date.first_gregorian;
  switch (date.calendar) {
    case Calendar::kGregorian:
      if (!InRange(d, 12, 31)) return false;
      *span = SpanIn(d, DaysFromCivil);
      return true;
    case Calendar::kJulian:
      if (!InRange(d, 12, 31)) return false;
      *span = SpanIn(d, DaysFromJulian);
      return true;
    case Calendar::kFrenchRepublican:
      if (RepublicanSpan(d, span)) return true;
      // A Republican end that fails is not final: the Gregorian parts are tried next.
      break;
    case Calendar::kHebrew:
    case Calendar::kOther:
      break;
  }
  if (!InRange(given, 12, 31)) return false;
  *span = SpanIn(given, DaysFromCivil);
  return true;
}
