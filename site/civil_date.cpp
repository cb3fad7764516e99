#include "site/civil_date.h"

#include <chrono>

namespace {

// The number written by `digits`, or -1 when one of them is not a digit.
int Number(std::string_view digits) {
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

long FloorDiv(long a, long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

CivilDate TodayByClock() {
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{days};
  return CivilDate{static_cast<int>(ymd.year()),
                   static_cast<int>(static_cast<unsigned>(ymd.month())),
                   static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool ParseIsoDate(std::string_view text, CivilDate& date) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const int year = Number(text.substr(0, 4)), month = Number(text.substr(5, 2)),
            day = Number(text.substr(8, 2));
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  date = CivilDate{year, month, day};
  return true;
}

// Julian day numbers by the usual formulas (years counted from March, so that the leap day ends
// one), less that of 1970-01-01. Years from -4799 on.
long DaysFromCivil(const CivilDate& date) {
  const long a = (14 - date.month) / 12, y = date.year + 4800L - a, m = date.month + 12 * a - 3;
  return date.day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045 - 2440588;
}

long DaysFromJulian(const CivilDate& date) {
  const long a = (14 - date.month) / 12, y = date.year + 4800L - a, m = date.month + 12 * a - 3;
  return date.day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083 - 2440588;
}

// After H. Hinnant's civil_from_days.
CivilDate CivilFromDays(long days) {
  days += 719468;
  const long era = FloorDiv(days, 146097);
  const long doe = days - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return CivilDate{static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 31;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
