/*
 * Turns a tree date into a French phrase and finds its Gregorian year. FrenchDate first checks the
 * parts, then EndOf makes each end a text with its precision, and Phrase puts the modifier's words
 * around them, with the article that the precision calls for. CalendarNote adds the calendar, and
 * for a Republican date runs the same Phrase on its Gregorian equivalent. A date that fails the
 * checks comes out as its original text.
 */
#include "site/french_dates.h"

#include <cstdint>
#include <string>

#include "site/gregorian_days.h"

namespace {

using tree::Calendar;
using tree::DateModifier;
using tree::DayMonthYear;

const char* const kGregorianMonths[] = {"janvier",   "février", "mars",     "avril",
                                        "mai",       "juin",    "juillet",  "août",
                                        "septembre", "octobre", "novembre", "décembre"};
// Holds twelve names: month 13, the complementary days, is worded in EndOf and must not index this
// table.
const char* const kRepublicanMonths[] = {"vendémiaire", "brumaire", "frimaire",  "nivôse",
                                         "pluviôse",    "ventôse",  "germinal",  "floréal",
                                         "prairial",    "messidor", "thermidor", "fructidor"};
// Thirteen names, with "adar II" in seventh place, so nissan is month 8 here in every year.
const char* const kHebrewMonths[] = {"tichri", "hechvan", "kislev", "tevet", "chevat",
                                     "adar",   "adar II", "nissan", "iyar",  "sivan",
                                     "tamouz", "av",      "eloul"};

// How precise one end of a date is: what the words around it depend on.
enum class Precision { kDay, kMonth, kYear, kRepublicanYear };

// A default End stands for the missing second end of a date that has one; Phrase does not read it
// then.
struct End {
  std::string text;  // "14 juillet 1789", "juillet 1789", "1789", "an II"
  Precision precision = Precision::kYear;
  bool vowel = false;  // the text starts with a vowel sound ("avril 1800", "août 1800")
};

// Takes the largest value that still fits, again and again. The pairs such as 900 and 4 are in the
// table so that 14 gives X then IV, not XIIII. Outside 1 to 3999 the number is written in digits.
std::string Roman(int n) {
  static const struct {
    int value;
    const char* digits;
  } kDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                 {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                 {5, "V"},    {4, "IV"},   {1, "I"}};
  if (n <= 0 || n >= 4000) return std::to_string(n);
  std::string text;
  for (const auto& d : kDigits)
    for (; n >= d.value; n -= d.value) text += d.digits;
  return text;
}

// Unaccented lower-case letters are enough for the month names above that start with a vowel, such
// as "avril", "octobre" and "eloul".
bool StartsWithVowel(const std::string& word) {
  return !word.empty() && std::string("aeiou").find(word[0]) != std::string::npos;
}

std::string DayText(int day) {
  return day == 1 ? std::string("1er") : std::to_string(day);
}

// Also the bound that keeps EndOf's table lookups in range: the Republican 13 is the complementary
// days, the Hebrew 13 is eloul.
int MonthsIn(Calendar calendar) {
  return calendar == Calendar::kFrenchRepublican || calendar == Calendar::kHebrew ? 13 : 12;
}

// False when the parts make no date of the calendar (which then shows as written).
bool Valid(const DayMonthYear& d, Calendar calendar) {
  // A month or day of 0 means that part is absent, and is accepted; a year of 0 is not.
  if (d.year == 0 || d.month < 0 || d.month > MonthsIn(calendar) || d.day < 0 || d.day > 31)
    return false;
  // A day needs its month; a year alone or a month with its year is enough.
  return d.day == 0 || d.month != 0;
}

// Expects parts that passed Valid, as the month indexes the name tables directly.
End EndOf(const DayMonthYear& d, Calendar calendar) {
  End end;
  end.precision = d.day != 0     ? Precision::kDay
                  : d.month != 0 ? Precision::kMonth
                                 : Precision::kYear;
  std::string month;
  if (d.month != 0) {
    if (calendar == Calendar::kFrenchRepublican)
      month = d.month == 13 ? (d.day != 0 ? "jour complémentaire" : "jours complémentaires")
                            : kRepublicanMonths[d.month - 1];
    else if (calendar == Calendar::kHebrew)
      month = kHebrewMonths[d.month - 1];
    else
      month = kGregorianMonths[d.month - 1];
  }
  std::string year = std::to_string(d.year);
  if (calendar == Calendar::kFrenchRepublican) {
    year = "an " + Roman(d.year);
    // A bare "an II" needs its own precision because it takes an elided article ("l'an II") where
    // "1789" takes none.
    if (d.month == 0) end.precision = Precision::kRepublicanYear;
  }
  // Complementary days are counted with ordinals: day 3 of month 13 in year 2 gives "3e jour
  // complémentaire an II", where an ordinary day would give a plain "3".
  if (d.day != 0 && d.month == 13 && calendar == Calendar::kFrenchRepublican)
    end.text =
        (d.day == 1 ? std::string("1er") : std::to_string(d.day) + "e") + " " + month + " " + year;
  else if (d.day != 0)
    end.text = DayText(d.day) + " " + month + " " + year;
  else if (d.month != 0)
    end.text = month + " " + year;
  else
    end.text = year;
  // Elision matters only when the month comes first: with a day or a year alone, the text starts
  // with a digit, and "an II" is handled by its precision.
  end.vowel = d.day == 0 && d.month != 0 && StartsWithVowel(month);
  return end;
}

// An end after "avant", "après", "vers", "entre", "depuis": "le 14 juillet 1789",
// "juillet 1789", "1789", "l'an II".
std::string Bare(const End& end) {
  if (end.precision == Precision::kDay) return "le " + end.text;
  if (end.precision == Precision::kRepublicanYear) return "l'" + end.text;
  return end.text;
}

// The start of a period: "du 14 juillet 1800", "de 1800", "d'avril 1800", "de l'an II".
std::string FromWords(const End& end) {
  if (end.precision == Precision::kDay) return "du " + end.text;
  if (end.precision == Precision::kRepublicanYear) return "de l'" + end.text;
  // The vowel flag decides between "d'avril 1800" and "de mars 1800".
  return (end.vowel ? "d'" : "de ") + end.text;
}

// The end of a period after its start: "au 3 mars 1810", "à 1810", "à l'an IV".
std::string ToWords(const End& end) {
  if (end.precision == Precision::kDay) return "au " + end.text;
  if (end.precision == Precision::kRepublicanYear) return "à l'" + end.text;
  return "à " + end.text;
}

// An end alone after "jusqu'": "jusqu'au 3 mars 1810", "jusqu'en 1810", "jusqu'à l'an IV".
std::string UntilWords(const End& end) {
  if (end.precision == Precision::kDay) return "jusqu'au " + end.text;
  if (end.precision == Precision::kRepublicanYear) return "jusqu'à l'" + end.text;
  // A month or a year takes "en" here, unlike the "à" of ToWords: "jusqu'en avril 1800".
  return "jusqu'en " + end.text;
}

// The words of the modifier around the two ends.
std::string Phrase(DateModifier modifier, const End& first, const End& second) {
  // `second` is read for kBetween and kFromTo alone, the two modifiers that TwoEnds names; a new
  // modifier with two ends has to be added in both places.
  switch (modifier) {
    case DateModifier::kAbout:
      return "vers " + Bare(first);
    case DateModifier::kCalculated:
      return "vers " + Bare(first) + " (date calculée)";
    case DateModifier::kEstimated:
      return "vers " + Bare(first) + " (date estimée)";
    case DateModifier::kBefore:
      return "avant " + Bare(first);
    case DateModifier::kAfter:
      return "après " + Bare(first);
    case DateModifier::kBetween:
      return "entre " + Bare(first) + " et " + Bare(second);
    case DateModifier::kFrom:
      return "depuis " + Bare(first);
    case DateModifier::kTo:
      return UntilWords(first);
    case DateModifier::kFromTo:
      return FromWords(first) + " " + ToWords(second);
    case DateModifier::kNone:
    // An interpreted date gets no words here; FrenchDate appends its phrase after the calendar
    // note.
    case DateModifier::kInterpreted:
      break;
  }
  return first.text;
}

bool TwoEnds(DateModifier modifier) {
  return modifier == DateModifier::kBetween || modifier == DateModifier::kFromTo;
}

// The Gregorian days of a Republican end as an end of its own: the day itself, or the months
// ("juin-juillet 1794") or the years ("1793-1794") that a month or a year of the Republic spans.
bool GregorianOfRepublican(const tree::Date& date, bool second, End* out) {
  // False leaves `out` untouched, and CalendarNote then drops the whole note.
  DaySpan span;
  if (!GregorianSpan(date, second, &span)) return false;
  const DayMonthYear& d = second ? date.second : date.first;
  const CivilDate& from = span.first;
  const CivilDate& to = span.last;
  // A single day is worded like any Gregorian date, so 26 messidor an II becomes "14 juillet
  // 1794".
  if (d.day != 0) {
    *out = EndOf(DayMonthYear{from.day, from.month, from.year}, Calendar::kGregorian);
    return true;
  }
  // Uses kYear and not kRepublicanYear, since the text is now Gregorian years: a period starts "de
  // 1793-1794", without the "l'" of "an II".
  out->precision = d.month != 0 ? Precision::kMonth : Precision::kYear;
  if (d.month == 0)
    out->text = std::to_string(from.year) + "-" + std::to_string(to.year);
  else if (from.year == to.year)
    out->text = std::string(kGregorianMonths[from.month - 1]) + "-" +
                kGregorianMonths[to.month - 1] + " " + std::to_string(to.year);
  else
    out->text = std::string(kGregorianMonths[from.month - 1]) + " " + std::to_string(from.year) +
                "-" + kGregorianMonths[to.month - 1] + " " + std::to_string(to.year);
  // Fructidor an II spans "août-septembre 1794", which needs "d'" at the start of a period
  // although "fructidor" does not.
  out->vowel = StartsWithVowel(out->text);
  return true;
}

std::string CalendarNote(const tree::Date& date) {
  switch (date.calendar) {
    case Calendar::kJulian:
      return " (julien)";
    case Calendar::kHebrew:
      return " (calendrier hébreu)";
    case Calendar::kFrenchRepublican: {
      End first, second;
      // The note needs every end of the date converted; if one fails there is none, rather than
      // half a period.
      if (!GregorianOfRepublican(date, false, &first)) return "";
      if (TwoEnds(date.modifier) && !GregorianOfRepublican(date, true, &second)) return "";
      // The modifier is repeated inside the brackets: "avant le 26 messidor an II (avant le 14
      // juillet 1794)".
      return " (" + Phrase(date.modifier, first, second) + ")";
    }
    case Calendar::kGregorian:
    case Calendar::kOther:
      break;
  }
  return "";
}

}  // namespace

std::string FrenchDate(const tree::Date& date) {
  const bool two = TwoEnds(date.modifier);
  // Has to come before EndOf, which does not check the month. The second end counts only for a
  // modifier that uses it. The text returned here is raw data, so callers must escape it.
  if (!date.understood || date.calendar == Calendar::kOther || !Valid(date.first, date.calendar) ||
      (two && !Valid(date.second, date.calendar)))
    return date.text;
  const End first = EndOf(date.first, date.calendar);
  const End second = two ? EndOf(date.second, date.calendar) : End{};
  std::string text = Phrase(date.modifier, first, second) + CalendarNote(date);
  if (date.modifier == DateModifier::kInterpreted && !date.phrase.empty())
    text += " (d'après « " + date.phrase + " »)";
  return text;
}

int GregorianYear(const tree::Date& date) {
  DaySpan span;
  // The first day of the first end decides: an II, which began in September 1793, gives 1793, and
  // a period gives the year it starts.
  return GregorianSpan(date, false, &span) ? span.first.year : 0;
}
