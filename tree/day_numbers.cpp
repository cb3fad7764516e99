/*
 * Converts between dates and day numbers in integer arithmetic. Both forward conversions use
 * CountedFromMarch and differ in their century terms and final constant; GregorianDayOf works
 * backwards with FloorDiv. Month and day are not range-checked.
 */
#include "tree/day_numbers.h"

namespace tree {
namespace {

// The months counted from March, so that a leap day ends its year.
struct FromMarch {
  int64_t year, month;
};

FromMarch CountedFromMarch(int year, int month) {
  // a is 1 for January and February, which join the year before: January 2000 gives year 6799,
  // month 10. The added 4800 keeps years from -4799 at 0 or above, so the divisions never round a
  // negative year.
  const int64_t a = (14 - month) / 12;
  return {year + 4800 - a, month + 12 * a - 3};
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // C++ division truncates toward zero; taking 1 off makes FloorDiv(-1, 146097) equal -1, which
  // keeps of_era within 0 to 146096.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int64_t GregorianDayNumber(int year, int month, int day) {
  const FromMarch f = CountedFromMarch(year, month);
  // (153 * month + 2) / 5 counts the days before the month: 0 for March, 31 for April, 61 for May.
  return day + (153 * f.month + 2) / 5 + 365 * f.year + f.year / 4 - f.year / 100 + f.year / 400 -
         32045;
}

int64_t JulianCalendarDayNumber(int year, int month, int day) {
  const FromMarch f = CountedFromMarch(year, month);
  return day + (153 * f.month + 2) / 5 + 365 * f.year + f.year / 4 - 32083;
}

// By eras of 400 years from 1 March of year 0 (day number 1721120).
DayMonthYear GregorianDayOf(int64_t day_number) {
  const int64_t days = day_number - 1721120;
  const int64_t era = FloorDiv(days, 146097);
  const int64_t of_era = days - era * 146097;
  // The corrections cancel leap days, so an era's last day stays in its last year: 146096 - 100 +
  // 4 - 1 = 145999, and 145999 / 365 = 399.
  const int64_t year_of_era = (of_era - of_era / 1460 + of_era / 36524 - of_era / 146096) / 365;
  const int64_t of_year = of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t m = (5 * of_year + 2) / 153;
  DayMonthYear d;
  d.day = static_cast<int>(of_year - (153 * m + 2) / 5 + 1);
  d.month = static_cast<int>(m < 10 ? m + 3 : m - 9);
  d.year = static_cast<int>(year_of_era + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

}  // namespace tree
