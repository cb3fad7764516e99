/*
 * Converts between dates and a count of days by way of the tree's day numbers, shifted so that
 * 1970-01-01 is 0. Gregorian and Julian dates share that shift, so their counts can be compared
 * directly. Reading a date and the length of a month are worked out here without day numbers.
 */
#include "site/civil_date.h"

#include <chrono>

#include "tree/day_numbers.h"

namespace {

// The number written by `digits`, or -1 when one of them is not a digit.
int Number(std::string_view digits) {
  // There is no guard against overflow: the callers pass at most four digits.
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

CivilDate TodayByClock() {
  // floor, unlike a plain cast, also rounds towards the earlier day for times before 1970.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{days};
  return CivilDate{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool ParseIsoDate(std::string_view text, CivilDate& date) {
  // Checking the length first keeps the indexes and substrings below in range.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2)),
            day = Number(text.substr(8, 2));
  // Also catches the -1 that Number gives for a non-digit. `date` is left untouched on failure.
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  date = CivilDate{year, month, day};
  return true;
}

// Days since 1970-01-01: the tree's day numbers, less that of that day.
constexpr long kDayNumberOf1970 = 2440588;

long DaysFromCivil(const CivilDate& date) {
  return static_cast<long>(tree::GregorianDayNumber(date.year, date.month, date.day) -
                           kDayNumberOf1970);
}

// The Julian 1969-12-19 is the Gregorian 1970-01-01, so it gives 0.
long DaysFromJulian(const CivilDate& date) {
  return static_cast<long>(tree::JulianCalendarDayNumber(date.year, date.month, date.day) -
                           kDayNumberOf1970);
}

CivilDate CivilFromDays(long days) {
  const tree::DayMonthYear d = tree::GregorianDayOf(days + kDayNumberOf1970);
  return CivilDate{d.year, d.month, d.day};
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // An unknown month (0) gets the longest length, and the table is never indexed out of range.
  if (month < 1 || month > 12) return 31;
  // 1900 is not a leap year, 2000 is.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
