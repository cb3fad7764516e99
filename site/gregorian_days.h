#pragma once
// The Gregorian days that a date of the tree covers, whatever its calendar: what the years beside
// a name and the rule of who may be living count with.
#include "site/civil_date.h"
#include "tree/tree_model.h"

struct DaySpan {
  CivilDate first, last;  // whole Gregorian dates, first <= last
};

// The days one end of an understood date covers at its precision: the day, the month or the
// year of its calendar (a month or a year of the Republic, of the Julian calendar, ...). The
// first end, or the second (the end of a range or of a period) when `second` is true. Gregorian,
// Julian and Republican (years I-XIV) dates are counted here; for others the Gregorian days that
// the tree gives are taken. False when the end gives no day (not understood, no year, parts out
// of range).
bool GregorianSpan(const tree::Date& date, bool second, DaySpan* span);
