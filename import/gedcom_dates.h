#pragma once
// Reading the value of a GEDCOM DATE line: the standard forms of 5.5 to 7.0, the calendars,
// and the non-standard forms that genealogy programs and people write. Pure functions.
#include <string>
#include <string_view>

#include "tree/tree_model.h"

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
  // The same date as written: its calendar (when the two ends of a range or a period are in
  // different ones, the Gregorian one), its modifier, and its days in that calendar (the
  // Republican month 1-13, the Julian day before conversion). A year that only the Republican
  // calendar gives is kAbout of a Gregorian year in `first` and kNone in `modifier`.
  tree::Calendar calendar = tree::Calendar::kGregorian;
  tree::DateModifier modifier = tree::DateModifier::kNone;
  CalendarDate first_written, second_written;
  std::string phrase;  // the text between the parentheses ("INT 1850 (vers Noël)"), also of a
                       // date that is only a phrase and not understood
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
