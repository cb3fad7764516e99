#pragma once
// Reading the value of a GEDCOM DATE line: the standard forms of 5.5 to 7.0, the calendars,
// and the non-standard forms that genealogy programs and people write. Pure functions.
#include <string>
#include <string_view>

enum class DateKind { kNone, kExact, kAbout, kBefore, kAfter, kBetween };

// A Gregorian date; 0 where a part is unknown (the day alone, or the day and the month).
struct CalendarDate {
  int day = 0, month = 0, year = 0;
};

struct DateReading {
  bool understood = true;  // false: a date was written but could not be read (it counts)
  DateKind kind = DateKind::kNone;
  CalendarDate first;   // the date; for kBetween the earlier one
  CalendarDate second;  // for kBetween the later one
};

// Understood forms (month names in any letter case, accents or not):
//   12 JAN 1850, JAN 1850, 1850; ABT/CAL/EST, BEF, AFT, BET ... AND ..., FROM ... TO ...,
//   FROM ..., TO ...; INT <date> (phrase); dual years (1 FEB 1750/51 is 1751);
//   12.01.1850, 12/01/1850, 12-01-1850 (day first), 1850-01-12; 14 juillet 1789,
//   1er janvier 1800, January 12, 1850; vers, avant, après, entre ... et ...;
//   calendars @#DGREGORIAN@, @#DJULIAN@ (converted to Gregorian), @#DFRENCH R@ (months VEND
//   ... COMP, years I-XIV as numbers, converted; also "5 brumaire an II").
// Not understood: a phrase alone, another calendar, B.C. dates, impossible days and months,
// and anything else. An empty value is kNone and understood.
DateReading ReadGedcomDate(std::string_view value);

// The ten-character date text "dd/mm/yyyy", question marks for the unknown parts.
std::string DateText(const CalendarDate& date);

// The French name of month 1-12 ("janvier" ... "décembre", UTF-8).
const char* FrenchMonthName(int month);
