#pragma once
// Days of the Gregorian calendar, as the site builder counts them: today, the hundred years of
// who may be living, and the days that dates of other calendars fall on.
#include <string_view>

struct CivilDate {
  int year = 0;   // 0: unknown
  int month = 0;  // 1-12, 0: unknown
  int day = 0;    // 1-31, 0: unknown
};

// Today's date by the system clock (UTC: a day either way does not matter here).
CivilDate TodayByClock();

// Reads "YYYY-MM-DD"; false when the text is not such a date.
bool ParseIsoDate(std::string_view text, CivilDate& date);

// Days since 1970-01-01 of a whole Gregorian date (proleptic before 1582), and back.
long DaysFromCivil(const CivilDate& date);
CivilDate CivilFromDays(long days);
// The same count for a date of the Julian calendar.
long DaysFromJulian(const CivilDate& date);

// The number of days of a month of the Gregorian calendar.
int DaysInMonth(int year, int month);
