#pragma once
// The French Republican calendar, years I to XIV: names, sextile years and the conversion to
// the Gregorian calendar. The converter dialog is republican_dialog.h.
#include <cstdint>
#include <string>

constexpr int16_t kRepublicanYears = 14;
constexpr int16_t kComplementaryDays = 13;  // the month number of "Jours Compl."

// "AN I" ... "AN XIV" for 1 to 14.
std::string RepublicanYearName(int16_t year);
// "Vendémiaire" ... "Fructidor" for 1 to 12 and "Jours Compl." for 13 (code page 437).
std::string RepublicanMonthName(int16_t month);
// Years III, VII and XI: the only ones with complementary days, six of them.
bool IsSextileYear(int16_t year);
// Months a year offers: 13 in a sextile year, else 12.
int16_t RepublicanMonthCount(int16_t year);

struct GregorianDate {
  int16_t day = 0, month = 0, year = 0;
};
// The Gregorian date of day `day` of month `month` (13 = the complementary days) of Republican
// year `year`. Year I began on 22 September 1792. Years 1-14, months 1-13 and days 1-30 only;
// anything else is "Illegal function call" on the fatal path.
GregorianDate RepublicanToGregorian(int16_t year, int16_t month, int16_t day);

// The converter's result line, as " 5 Brumaire AN II = 26/10/1793": the day with one leading
// space, the month and year names, and the Gregorian date in the "dd/mm/yyyy" form.
std::string RepublicanResultLine(int16_t year, int16_t month, int16_t day);
