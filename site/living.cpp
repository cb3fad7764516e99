/*
 * Judges from the free birth and death texts of a GEDCOM.txt line whether a person may be living.
 * A death text that shows anything settles it; otherwise a birth date is searched for in the text
 * and its hundredth anniversary is compared with today.
 */
#include "site/living.h"

#include "site/site_text.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The number of `count` digits at pos, or -1 when any of them is not a digit.
int DigitsAt(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return -1;
  int value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (!IsDigit(text[i])) return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsDateTextAt(std::string_view text, size_t pos) {
  if (pos + 10 > text.size() || text[pos + 2] != '/' || text[pos + 5] != '/') return false;
  // A digit or "?" just before, or a digit just after, means these ten characters are part of a
  // longer run.
  if (pos > 0 && (IsDigit(text[pos - 1]) || text[pos - 1] == '?')) return false;
  if (pos + 10 < text.size() && IsDigit(text[pos + 10])) return false;
  for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!IsDigit(text[pos + i]) && text[pos + i] != '?') return false;
  return true;
}

}  // namespace

CivilDate BirthDateInText(std::string_view text) {
  for (size_t pos = 0; pos + 10 <= text.size(); ++pos) {
    if (!IsDateTextAt(text, pos)) continue;
    CivilDate date;
    date.year = DigitsAt(text, pos + 6, 4);
    // A year with a "?" reads as -1 and ends the search, with no later date or lone year tried.
    if (date.year <= 0) return CivilDate{};
    const int month = DigitsAt(text, pos + 3, 2), day = DigitsAt(text, pos + 0, 2);
    if (month >= 1 && month <= 12) {
      date.month = month;
      if (day >= 1 && day <= 31) date.day = day;
    }
    return date;
  }
  // With no full date, a lone run of exactly four digits is taken as the year: "vers 1870" gives
  // 1870, "18705" nothing.
  for (size_t pos = 0; pos + 4 <= text.size(); ++pos) {
    if (pos > 0 && IsDigit(text[pos - 1])) continue;
    if (pos + 4 < text.size() && IsDigit(text[pos + 4])) continue;
    const int year = DigitsAt(text, pos, 4);
    if (year > 0) return CivilDate{year, 0, 0};
  }
  return CivilDate{};
}

bool MayBeLiving(const PersonLine& person, const CivilDate& today) {
  if (!ShownText(person.text2).empty()) return false;
  const CivilDate birth = BirthDateInText(person.text1);
  if (birth.year == 0) return false;
  // The hundredth birthday, at its latest where the day or the month is unknown.
  const int month = birth.month == 0 ? 12 : birth.month;
  const int day = birth.day == 0 ? 31 : birth.day;
  // Dates become year-month-day numbers that compare in calendar order: a birth on 12/05/1870
  // gives 19700512, and 1870 alone gives 19701231.
  const long hundredth = (birth.year + 100L) * 10000 + month * 100 + day;
  const long now = today.year * 10000L + today.month * 100 + today.day;
  return now < hundredth;
}
