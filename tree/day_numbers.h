#pragma once
// Julian day numbers, the count of days that the tree's dates sort by (Date::sort_day), and the
// two calendars' days they stand for. Pure arithmetic, for the importer and the site builder.
#include <cstdint>

#include "tree/tree_model.h"

namespace tree {

// The day number of a day of the Gregorian calendar (proleptic before 1582); years from -4799.
int64_t GregorianDayNumber(int year, int month, int day);
// The day number of a day of the Julian calendar; years from -4799.
int64_t JulianCalendarDayNumber(int year, int month, int day);
// The Gregorian day of a day number.
DayMonthYear GregorianDayOf(int64_t day_number);

}  // namespace tree
