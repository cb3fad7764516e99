/*
 * Keeps a DATE value as written and, when ReadGedcomDate understands it, also its dates in the
 * written calendar and in Gregorian form, with a day number for sorting.
 */
#include "import/tree_date.h"

#include <string>

#include "tree/day_numbers.h"

namespace {

tree::DayMonthYear Day(const CalendarDate& d) {
  return tree::DayMonthYear{d.day, d.month, d.year};
}

}  // namespace

int32_t SortDay(const CalendarDate& gregorian) {
  // Year 0 and negative years give 0 too, the same as no year.
  if (gregorian.year <= 0) return 0;
  return static_cast<int32_t>(tree::GregorianDayNumber(gregorian.year,
                                                       gregorian.month > 0 ? gregorian.month : 1,
                                                       gregorian.day > 0 ? gregorian.day : 1));
}

tree::Date ReadTreeDate(std::string_view value) {
  tree::Date date;
  date.text = std::string(value);
  const DateReading r = ReadGedcomDate(value);
  date.phrase = r.phrase;
  date.understood = r.understood && r.kind != DateKind::kNone;
  // The text and phrase are kept even so; the other fields stay at their defaults.
  if (!date.understood) return date;
  date.calendar = r.calendar;
  date.modifier = r.modifier;
  date.first = Day(r.first_written);
  date.second = Day(r.second_written);
  date.first_gregorian = Day(r.first);
  date.second_gregorian = Day(r.second);
  date.sort_day = SortDay(r.first);
  return date;
}
