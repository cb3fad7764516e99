#pragma once
// A DATE value as the tree keeps it: as written and as read (gedcom_dates.h), with the day
// it sorts by.
#include <cstdint>
#include <string_view>

#include "import/gedcom_dates.h"
#include "tree/tree_model.h"

// The value ("@@" already read as "@", continuation lines joined) read into a tree::Date.
tree::Date ReadTreeDate(std::string_view value);

// The Julian day number of a Gregorian date, an unknown month or day counting as the first
// (JULY 1850 is 1 July 1850); 0 for a date without a year.
int32_t SortDay(const CalendarDate& gregorian);
