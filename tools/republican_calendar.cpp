/*
 * Converts Republican dates by table: each month has the Gregorian month it begins in and a day
 * offset, a correction by year is added, and a day past the end of that month is carried into the
 * next. The result line joins the names with the converted date. The name functions give an empty
 * string for a number out of range, while the conversion stops on the fatal path.
 */
#include "tools/republican_calendar.h"

#include "platform/host/fatal.h"
#include "tools/dates.h"
#include "tools/text_fields.h"

namespace {

const char* const kYearNames[kRepublicanYears + 1] = {
    "",        "AN I",  "AN II", "AN III", "AN IV",  "AN V",    "AN VI", "AN VII",
    "AN VIII", "AN IX", "AN X",  "AN XI",  "AN XII", "AN XIII", "AN XIV"};

struct RepublicanMonth {
  const char* name;
  int16_t gregorian_month;  // where the month begins
  int16_t offset;           // day of the month + offset = day of that Gregorian month
};

// Indexed by month number, entry 0 being a filler. 1 Brumaire is 1 + 21, so 22 October before any
// correction.
const RepublicanMonth kMonths[kComplementaryDays + 1] = {
    {"", 0, 0},
    {"Vend\x82miaire", 9, 21},
    {"Brumaire", 10, 21},
    {"Frimaire", 11, 20},
    {"Niv\x93se", 12, 20},
    {"Pluvi\x93se", 1, 19},
    {"Vent\x93se", 2, 18},
    {"Germinal", 3, 20},
    {"Flor\x82"
     "al",
     4, 19},
    {"Prairial", 5, 19},
    {"Messidor", 6, 18},
    {"Thermidor", 7, 18},
    {"Fructidor", 8, 17},
    {"Jours Compl.", 9, 16},
};

bool BeginsSeptemberToFebruary(int16_t gregorian_month) {
  return gregorian_month < 3 || gregorian_month > 8;
}

// Days to add after the offset: the leap days of the years since 1792 catch up with the
// calendar's own sextile days.
int16_t YearCorrection(int16_t year, int16_t gregorian_month) {
  // The sixth complementary day of year III makes year IV begin a day late, on 23 September 1795,
  // and 29 February 1796 takes that day back for the months from March on. 1800 has no leap day,
  // so the shift after year VII lasts until year XII, which begins two days late and drops to one
  // after February 1804.
  switch (year) {
    case 4:
      return BeginsSeptemberToFebruary(gregorian_month) ? 1 : 0;
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
      return 1;
    case 12:
      return BeginsSeptemberToFebruary(gregorian_month) ? 2 : 1;
    default:
      return 0;
  }
}

int16_t GregorianMonthLength(int16_t month, int16_t republican_year) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      // February 1796 (year IV) and February 1804 (year XII) have 29 days.
      return republican_year == 4 || republican_year == 12 ? 29 : 28;
    default:
      return 31;
  }
}

}  // namespace

std::string RepublicanYearName(int16_t year) {
  return year >= 1 && year <= kRepublicanYears ? kYearNames[year] : "";
}

std::string RepublicanMonthName(int16_t month) {
  return month >= 1 && month <= kComplementaryDays ? kMonths[month].name : "";
}

bool IsSextileYear(int16_t year) {
  return year == 3 || year == 7 || year == 11;
}

int16_t RepublicanMonthCount(int16_t year) {
  return IsSextileYear(year) ? 13 : 12;
}

GregorianDate RepublicanToGregorian(int16_t year, int16_t month, int16_t day) {
  GregorianDate g;
  if (year < 1 || year > kRepublicanYears || month < 1 || month > kComplementaryDays || day < 1 ||
      day > 30)
    platform::Fatal("Illegal function call", "Republican date " + std::to_string(day) + "/" +
                                                 std::to_string(month) + "/" +
                                                 std::to_string(year) + " is outside years I-XIV");
  // The complementary days close the Republican year, so they fall in September of year + 1792. In
  // a sextile year six days end by 23 September, so no carry is needed.
  if (month == kComplementaryDays) {
    g.month = 9;
    g.day = static_cast<int16_t>(day + kMonths[month].offset + YearCorrection(year, 9));
    g.year = static_cast<int16_t>(year + 1792);
    return g;
  }
  g.month = kMonths[month].gregorian_month;
  g.day = static_cast<int16_t>(day + kMonths[month].offset + YearCorrection(year, g.month));
  // Months 1 to 4 begin between September and December, the later ones after New Year.
  g.year = static_cast<int16_t>(year + (month <= 4 ? 1791 : 1792));
  const int16_t length = GregorianMonthLength(g.month, year);
  // One carry is enough: the day is at most 30 + 21 + 2 = 53. 30 Nivôse II gives 50 December 1793,
  // which becomes 19 January 1794.
  if (g.day > length) {
    g.day = static_cast<int16_t>(g.day - length);
    if (g.month == 12) {
      g.month = 1;
      ++g.year;
    } else {
      ++g.month;
    }
  }
  return g;
}

std::string RepublicanResultLine(int16_t year, int16_t month, int16_t day) {
  const GregorianDate g = RepublicanToGregorian(year, month, day);
  // NumberText puts a space before each number; NormalizeDate brings the text to the dd/mm/yyyy
  // form.
  std::string gregorian = NumberText(g.day) + "/" + NumberText(g.month) + "/" + NumberText(g.year);
  return NumberText(day) + " " + RepublicanMonthName(month) + " " + RepublicanYearName(year) +
         " = " + NormalizeDate(gregorian);
}
