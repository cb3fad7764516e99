/*
 * Reads dates written in GEDCOM form or the usual French ways and gives them in the Gregorian
 * calendar, along with the calendar and figures as written. ReadGedcomDate drives the work:
 * Tokenize cuts the text up, the opening word sets the kind and modifier, and ReadSimpleDate reads
 * the one or two dates that remain, handing Republican ones to RepublicanDate. One unreadable part
 * makes the whole value not understood; no half-read date is returned. A day or month of 0 means
 * unknown throughout, also in DateText, which formats a date for the records.
 */
#include "import/gedcom_dates.h"

#include <cstdint>
#include <vector>

#include "tools/dates.h"
#include "tools/republican_calendar.h"
#include "tree/day_numbers.h"

namespace {

using tree::Calendar;
using tree::DateModifier;

// The digit count is kept beside the value because it decides how a numeric date is read: four
// digits in front mean a year, which the value alone would not show for "0012".
struct Token {
  enum Type { kNumber, kWord, kCalendar, kPhrase, kOther } type = kOther;
  int value = 0;              // kNumber (capped)
  int digits = 0;             // kNumber
  bool after_slash = false;   // kNumber written right after "/"
  bool after_digits = false;  // kNumber joined to the number before by "/", "." or "-"
  std::string word;           // kWord (folded: upper-case ASCII), kCalendar (upper-case),
                              // kPhrase (the text between the parentheses, as written)
};

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

bool IsAsciiLetter(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

char Upper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
}

// The unaccented upper-case letters of the two-byte UTF-8 letters U+00C0-U+00FF ("" for the
// others), so that "février" and "août" read as FEVRIER and AOUT.
const char* FoldLatin1(unsigned char second) {
  // Entry i belongs to second byte 0x80 + i: "é" is C3 A9, so entry 0x29 gives "E". Where the
  // entry is empty, Tokenize writes "#" instead.
  static const char* const kFold[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "",  "SS",
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "",  "Y"};
  return second >= 0x80 && second < 0xC0 ? kFold[second - 0x80] : "";
}

// Stops and sets *unreadable at a character it has no rule for or at a calendar escape without its
// closing "@". The tokens returned are then incomplete, so the flag must be tested first. Blank
// text gives no tokens and leaves the flag alone.
std::vector<Token> Tokenize(std::string_view text, bool* unreadable) {
  std::vector<Token> tokens;
  tokens.reserve(8);  // most dates have fewer tokens: one allocation
  size_t i = 0;
  char previous_separator = 0;  // "/", "." or "-" right after a number
  bool previous_was_number = false;
  while (i < text.size()) {
    const char ch = text[i];
    if (IsDigit(ch)) {
      Token t;
      t.type = Token::kNumber;
      while (i < text.size() && IsDigit(text[i])) {
        // Digits past the cap are still counted but no longer added, so the value stays below
        // 1000000 however long the number is.
        if (t.value < 100000) t.value = t.value * 10 + (text[i] - '0');
        ++t.digits;
        ++i;
      }
      // Only a single separator directly between two numbers joins them: in "12/01/1850" the
      // second and third numbers are joined, in "12 / 01" the blank has cleared the state and
      // neither is.
      t.after_digits = previous_was_number && previous_separator != 0;
      t.after_slash = t.after_digits && previous_separator == '/';
      tokens.push_back(t);
      previous_was_number = true;
      previous_separator = 0;
      continue;
    }
    if (ch == '/' || ch == '.' || ch == '-') {
      // A second separator in a row, or one that does not follow a number, cancels the join, so
      // "12--01" is read as two loose numbers.
      previous_separator = previous_was_number && previous_separator == 0 ? ch : 0;
      if (previous_separator == 0) previous_was_number = false;
      ++i;
      continue;
    }
    previous_was_number = false;
    previous_separator = 0;
    // These characters end a word but leave no token: "1850 ?" reads as plain 1850, and "jusqu'à"
    // gives the two words JUSQU and A that ReadGedcomDate looks for.
    if (ch == ' ' || ch == '\t' || ch == ',' || ch == '\'' || ch == '?') {
      ++i;
      continue;
    }
    if (ch == '(') {
      // A phrase ends at the first ")"; without one it takes the rest of the text.
      const size_t close = text.find(')', i);
      Token t;
      t.type = Token::kPhrase;
      t.word = text.substr(i + 1, (close == std::string_view::npos ? text.size() : close) - i - 1);
      tokens.push_back(t);
      i = close == std::string_view::npos ? text.size() : close + 1;
      continue;
    }
    // The whole name between "@#D" and "@" becomes one token, so "@#DFRENCH R@" keeps its blank
    // and is compared as "FRENCH R".
    if (ch == '@' && text.substr(i, 3) == "@#D") {
      const size_t close = text.find('@', i + 3);
      if (close == std::string_view::npos) {
        *unreadable = true;
        return tokens;
      }
      Token t;
      t.type = Token::kCalendar;
      for (char c : text.substr(i + 3, close - i - 3)) t.word.push_back(Upper(c));
      tokens.push_back(t);
      i = close + 1;
      continue;
    }
    // A digit ends a word and a letter ends a number, so "1er" becomes the number 1 and the word
    // ER, which ReadSimpleDate drops.
    if (IsAsciiLetter(ch) || ch == '_' || static_cast<unsigned char>(ch) >= 0x80) {
      Token t;
      t.type = Token::kWord;
      while (i < text.size()) {
        const char c = text[i];
        if (IsAsciiLetter(c) || c == '_') {
          t.word.push_back(Upper(c));
          ++i;
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < text.size() &&
                   *FoldLatin1(static_cast<unsigned char>(text[i + 1])) != 0) {
          t.word += FoldLatin1(static_cast<unsigned char>(text[i + 1]));
          i += 2;
        } else if (static_cast<unsigned char>(c) == 0xC5 && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) == 0x92 ||
                    static_cast<unsigned char>(text[i + 1]) == 0x93)) {
          t.word += "OE";
          i += 2;
        } else if (static_cast<unsigned char>(c) >= 0x80) {
          t.word.push_back('#');  // a letter no date word has
          ++i;
        } else {
          break;
        }
      }
      tokens.push_back(t);
      continue;
    }
    *unreadable = true;
    return tokens;
  }
  return tokens;
}

struct MonthWord {
  const char* word;
  int month;
};

// Words must be spelled as Tokenize folds them, in upper case without accents; an entry "FÉVRIER"
// would not match anything.
const MonthWord kGregorianMonths[] = {
    {"JAN", 1},       {"JANUARY", 1},   {"JANV", 1},      {"JANVIER", 1},   {"FEB", 2},
    {"FEBRUARY", 2},  {"FEV", 2},       {"FEVR", 2},      {"FEVRIER", 2},   {"MAR", 3},
    {"MARCH", 3},     {"MARS", 3},      {"APR", 4},       {"APRIL", 4},     {"AVR", 4},
    {"AVRIL", 4},     {"MAY", 5},       {"MAI", 5},       {"JUN", 6},       {"JUNE", 6},
    {"JUIN", 6},      {"JUL", 7},       {"JULY", 7},      {"JUIL", 7},      {"JUILLET", 7},
    {"AUG", 8},       {"AUGUST", 8},    {"AOU", 8},       {"AOUT", 8},      {"SEP", 9},
    {"SEPT", 9},      {"SEPTEMBER", 9}, {"SEPTEMBRE", 9}, {"OCT", 10},      {"OCTOBER", 10},
    {"OCTOBRE", 10},  {"NOV", 11},      {"NOVEMBER", 11}, {"NOVEMBRE", 11}, {"DEC", 12},
    {"DECEMBER", 12}, {"DECEMBRE", 12},
};

// No word here is also in kGregorianMonths, so a month name alone can settle the calendar. The
// complementary days count as month 13.
const MonthWord kRepublicanMonths[] = {
    {"VEND", 1},
    {"VENDEMIAIRE", 1},
    {"BRUM", 2},
    {"BRUMAIRE", 2},
    {"FRIM", 3},
    {"FRIMAIRE", 3},
    {"NIVO", 4},
    {"NIVOSE", 4},
    {"PLUV", 5},
    {"PLUVIOSE", 5},
    {"VENT", 6},
    {"VENTOSE", 6},
    {"GERM", 7},
    {"GERMINAL", 7},
    {"FLOR", 8},
    {"FLOREAL", 8},
    {"PRAI", 9},
    {"PRAIRIAL", 9},
    {"MESS", 10},
    {"MESSIDOR", 10},
    {"THER", 11},
    {"THERMIDOR", 11},
    {"FRUC", 12},
    {"FRUCTIDOR", 12},
    {"COMP", 13},
    {"COMPL", 13},
    {"COMPLEMENTAIRES", 13},
    {"SANSCULOTTIDES", 13},
};

// 0 means not found, which no table entry uses as its month.
template <size_t N>
int MonthOf(const MonthWord (&table)[N], const std::string& word) {
  for (const MonthWord& m : table)
    if (word == m.word) return m.month;
  return 0;
}

bool IsOneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

// I to XIV; 0 for anything else.
int RomanYear(const std::string& word) {
  static const char* const kRoman[] = {"",     "I",  "II", "III", "IV",  "V",    "VI", "VII",
                                       "VIII", "IX", "X",  "XI",  "XII", "XIII", "XIV"};
  // Starting at 1 skips the empty entry, so an empty word gives 0 like other words that are not
  // numerals.
  for (int i = 1; i <= 14; ++i)
    if (word == kRoman[i]) return i;
  return 0;
}

// 1900 is a leap year in the Julian calendar but not in the Gregorian, so 29 February 1900 is
// accepted only as a Julian date.
bool IsLeap(int year, Calendar calendar) {
  if (calendar == Calendar::kJulian) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The table is indexed unchecked: month must be 0 to 12, which ReadSimpleDate tests beforehand.
int DaysInMonth(int month, int year, Calendar calendar) {
  static const int kDays[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year, calendar) ? 29 : kDays[month];
}

// The day number is common to both calendars, so converting through it needs no table of shifts: 1
// January 1700 Julian becomes 11 January 1700.
CalendarDate JulianToGregorian(const CalendarDate& j) {
  const tree::DayMonthYear g =
      tree::GregorianDayOf(tree::JulianCalendarDayNumber(j.year, j.month, j.day));
  return CalendarDate{g.day, g.month, g.year};
}

CalendarDate FromRepublican(int year, int month, int day) {
  const GregorianDate g = RepublicanToGregorian(
      static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day));
  return CalendarDate{g.day, g.month, g.year};
}

// A default value, with ok false, is the answer for a date that cannot be read. `date` and
// `written` differ once a conversion has taken place.
struct SimpleDate {
  bool ok = false;
  bool approximate = false;  // only the year is known, and it straddles two Gregorian years
  CalendarDate date;         // in the Gregorian calendar
  Calendar calendar = Calendar::kGregorian;
  CalendarDate written;  // in `calendar`
};

// A Republican date: year 1-14, month 1-13 or 0, day 1-30 (1-5, or 6 in years III, VII and
// XI, for the complementary days) or 0.
SimpleDate RepublicanDate(int year, int month, int day) {
  SimpleDate r;
  if (year < 1 || year > kRepublicanYears || month < 0 || month > kComplementaryDays) return r;
  // The range test above comes before the casts to int16_t, so a number too large for them is
  // refused instead of being narrowed to another year.
  const int longest =
      month == kComplementaryDays ? (IsSextileYear(static_cast<int16_t>(year)) ? 6 : 5) : 30;
  // A day needs its month; a month or a year may stand alone.
  if (day < 0 || day > longest || (day > 0 && month == 0)) return r;
  r.ok = true;
  r.calendar = Calendar::kFrenchRepublican;
  r.written = CalendarDate{day, month, year};
  if (day > 0) {
    r.date = FromRepublican(year, month, day);
    return r;
  }
  // A month or a year without its day: what the Gregorian calendar can say of all its days.
  const CalendarDate first =
      month > 0 ? FromRepublican(year, month, 1) : FromRepublican(year, 1, 1);
  const CalendarDate last =
      month > 0 ? FromRepublican(year, month, month == kComplementaryDays ? longest : 30)
                : FromRepublican(year, kComplementaryDays,
                                 IsSextileYear(static_cast<int16_t>(year)) ? 6 : 5);
  // The first and last day decide how much can be said. The complementary days of year II, 17 to
  // 21 September 1794, give September 1794. Brumaire II, 22 October to 20 November 1793, gives
  // only 1793. Nivôse II, 21 December 1793 to 19 January 1794, gives 1794 and is marked
  // approximate, as is year II alone.
  if (first.year == last.year && first.month == last.month) {
    r.date = CalendarDate{0, first.month, first.year};
  } else if (first.year == last.year) {
    r.date = CalendarDate{0, 0, first.year};
  } else {
    r.date = CalendarDate{0, 0, last.year};
    r.approximate = true;
  }
  return r;
}

// One date: [calendar] [day] [month] year, or the numeric and French forms.
SimpleDate ReadSimpleDate(const std::vector<Token>& tokens, size_t from, size_t to) {
  // Reads the tokens from `from` up to but not including `to`. Numbers are collected first and
  // given their roles afterwards, by how many stand before the month name and how they are joined.
  // An empty range ends in `none`.
  SimpleDate none;
  Calendar calendar = Calendar::kGregorian;
  bool calendar_given = false;
  std::vector<Token> numbers;
  numbers.reserve(4);
  int month = 0;
  size_t numbers_before_month = 0;
  int republican_year = 0;
  for (size_t i = from; i < to; ++i) {
    const Token& t = tokens[i];
    if (t.type == Token::kCalendar ||
        (t.type == Token::kWord && (t.word == "GREGORIAN" || t.word == "JULIAN" ||
                                    t.word == "FRENCH_R" || t.word == "HEBREW"))) {
      // The calendar must open the date. It holds for this call only, so in a range the second
      // date needs its own escape or is taken as Gregorian unless its words say otherwise.
      if (i != from) return none;
      calendar_given = true;
      const std::string& c = t.word;
      calendar = c == "GREGORIAN"                     ? Calendar::kGregorian
                 : c == "JULIAN"                      ? Calendar::kJulian
                 : c == "FRENCH R" || c == "FRENCH_R" ? Calendar::kFrenchRepublican
                 : c == "HEBREW"                      ? Calendar::kHebrew
                                                      : Calendar::kOther;
      continue;
    }
    if (t.type == Token::kNumber) {
      numbers.push_back(t);
      continue;
    }
    if (t.type != Token::kWord) return none;
    if (t.word == "LE") continue;
    // The endings of "1er" and "2e" are skipped only right after a number; elsewhere they count as
    // unknown words.
    if ((t.word == "ER" || t.word == "E") && i > from && tokens[i - 1].type == Token::kNumber)
      continue;
    // The word after "an" is used up here and does not enter `numbers`: "12 brumaire an VIII"
    // leaves 12 as the only number.
    if (t.word == "AN" && i + 1 < to && tokens[i + 1].type == Token::kWord &&
        RomanYear(tokens[i + 1].word) > 0) {
      republican_year = RomanYear(tokens[i + 1].word);
      ++i;
      continue;
    }
    if (t.word == "AN" && i + 1 < to && tokens[i + 1].type == Token::kNumber) {
      republican_year = tokens[i + 1].value;
      ++i;
      continue;
    }
    // A second month name makes the date unreadable rather than replacing the first.
    if (month != 0) return none;
    const int republican = MonthOf(kRepublicanMonths, t.word);
    const int gregorian = MonthOf(kGregorianMonths, t.word);
    // A Republican month switches the calendar when none was given. After an escape for another
    // calendar it is refused instead.
    if (republican != 0 && (calendar == Calendar::kFrenchRepublican || !calendar_given)) {
      calendar = Calendar::kFrenchRepublican;
      month = republican;
    } else if (gregorian != 0 && calendar != Calendar::kFrenchRepublican) {
      month = gregorian;
    } else {
      return none;  // B.C., an unknown word, a month of another calendar
    }
    numbers_before_month = numbers.size();
  }
  if (calendar == Calendar::kOther || calendar == Calendar::kHebrew) return none;
  if (republican_year != 0) {
    // "an" contradicts an escape for another calendar, so neither is preferred.
    if (calendar != Calendar::kFrenchRepublican && calendar_given) return none;
    calendar = Calendar::kFrenchRepublican;
  }

  // Dual year: 1750/51 or 1750/1751 is the later year, the Gregorian one.
  if (calendar != Calendar::kFrenchRepublican && numbers.size() >= 2) {
    const Token& a = numbers[numbers.size() - 2];
    const Token& b = numbers.back();
    // Three digits or more in front tell a dual year from a numeric date: in "12/01/1850" the
    // number before 1850 has two digits and is left alone.
    if (b.after_slash && a.digits >= 3 && (b.digits <= 2 || b.digits == a.digits)) {
      int scale = 1;
      for (int k = 0; k < b.digits; ++k) scale *= 10;
      // For 1750/51 the scale is 100 and 1750 - 50 + 51 gives 1751. For 1799/00 the sum is 1700,
      // not later than 1799, so 100 is added and gives 1800. 1750/53 is refused because the two
      // years must follow each other.
      int later = a.value - a.value % scale + b.value;
      if (later <= a.value) later += scale;
      if (later != a.value + 1) return none;
      // The merged year keeps the join flags of the first number, so the date around it is read as
      // if one year had been written.
      Token y = a;
      y.value = later;
      numbers.pop_back();
      numbers.back() = y;
    }
  }

  int day = 0, year = 0;
  // With a month name, the count of numbers on each side gives the roles: one before and one after
  // are day and year, a single one after is the year. After "an" the year is already known, so
  // only a day may remain.
  if (month != 0) {
    const size_t after = numbers.size() - numbers_before_month;
    if (numbers_before_month == 1 && after == 1) {
      day = numbers[0].value;
      year = numbers[1].value;
    } else if (numbers_before_month == 0 && after == 1) {
      year = numbers[0].value;
    } else if (numbers_before_month == 0 && after == 2) {  // January 12, 1850
      day = numbers[0].value;
      year = numbers[1].value;
    } else if (calendar == Calendar::kFrenchRepublican && republican_year != 0 && after == 0 &&
               numbers_before_month <= 1) {
      day = numbers_before_month == 1 ? numbers[0].value : 0;
    } else {
      return none;
    }
  } else if (numbers.size() == 1) {
    year = numbers[0].value;
  } else if (numbers.size() == 2 && numbers[1].after_digits) {
    if (numbers[0].digits == 4) {  // 1850-01
      year = numbers[0].value;
      month = numbers[1].value;
    } else {  // 01/1850
      month = numbers[0].value;
      year = numbers[1].value;
    }
  } else if (numbers.size() == 3 && numbers[1].after_digits && numbers[2].after_digits) {
    // Unless the year comes first the order is day, month, year: 03/04/1850 is 3 April.
    if (numbers[0].digits == 4) {  // 1850-01-12
      year = numbers[0].value;
      month = numbers[1].value;
      day = numbers[2].value;
    } else {  // 12/01/1850, 12.01.1850, 12-01-1850
      day = numbers[0].value;
      month = numbers[1].value;
      year = numbers[2].value;
    }
  } else if (numbers.size() == 0 && republican_year != 0) {
    // "an II" alone
  } else {
    return none;
  }

  if (calendar == Calendar::kFrenchRepublican) {
    if (republican_year != 0) {
      // A year after "an" and another one among the numbers cannot both hold.
      if (year != 0) return none;
      year = republican_year;
    }
    return RepublicanDate(year, month, day);
  }
  if (year < 1 || year > 9999 || month < 0 || month > 12) return none;
  // The tests before DaysInMonth make sure a month is there, so a day without one is refused and
  // not looked up.
  if (day != 0 && (month == 0 || day < 1 || day > DaysInMonth(month, year, calendar))) return none;
  SimpleDate r;
  r.ok = true;
  r.date = CalendarDate{day, month, year};
  r.calendar = calendar;
  r.written = r.date;
  // Only a full date can be shifted to the Gregorian calendar; a Julian month or year without its
  // day keeps its own figures.
  if (calendar == Calendar::kJulian && day != 0) r.date = JulianToGregorian(r.date);
  return r;
}

DateReading NotUnderstood(const std::string& phrase = "") {
  DateReading r;
  r.understood = false;
  r.phrase = phrase;
  return r;
}

}  // namespace

DateReading ReadGedcomDate(std::string_view value) {
  bool unreadable = false;
  std::vector<Token> tokens = Tokenize(value, &unreadable);
  if (unreadable) return NotUnderstood();
  // Blank text gets the default reading, as ReadDate gives for an event without a date, and is
  // kept apart from text that was not understood.
  if (tokens.empty()) return DateReading{};

  size_t from = 0;
  const bool interpreted = tokens[0].type == Token::kWord && tokens[0].word == "INT";
  if (interpreted) from = 1;
  // A phrase explains the date; only the date is read. A phrase alone is no date.
  size_t to = tokens.size();
  while (to > from && tokens[to - 1].type == Token::kPhrase) --to;
  // `to` now stands on the first of the closing phrases; any after it are dropped.
  const std::string phrase = to < tokens.size() ? tokens[to].word : std::string();
  if (to == from) return NotUnderstood(phrase);
  // A phrase before or amid the date words makes the value unreadable, as only closing phrases are
  // set aside.
  for (size_t i = from; i < to; ++i)
    if (tokens[i].type == Token::kPhrase) return NotUnderstood(phrase);

  DateKind kind = DateKind::kExact;
  DateModifier modifier = DateModifier::kNone;
  // Empty when the date opens with a number or a calendar escape; it then matches none of the
  // lists and the date stays exact.
  const std::string& first = tokens[from].type == Token::kWord ? tokens[from].word : std::string();
  const char* joiner = nullptr;
  if (IsOneOf(first, {"ABT", "ABOUT", "CA", "CIRCA", "VERS", "ENV", "ENVIRON"})) {
    kind = DateKind::kAbout;
    modifier = DateModifier::kAbout;
  } else if (IsOneOf(first, {"CAL", "CALCULATED"})) {
    kind = DateKind::kAbout;
    modifier = DateModifier::kCalculated;
  } else if (IsOneOf(first, {"EST", "ESTIMATED"})) {
    kind = DateKind::kAbout;
    modifier = DateModifier::kEstimated;
  } else if (IsOneOf(first, {"BEF", "BEFORE", "AVANT", "AV"})) {
    kind = DateKind::kBefore;
    modifier = DateModifier::kBefore;
  } else if (IsOneOf(first, {"AFT", "AFTER", "APRES", "DEPUIS"})) {
    kind = DateKind::kAfter;
    modifier = DateModifier::kAfter;
  } else if (IsOneOf(first, {"BET", "BETWEEN", "ENTRE"})) {
    kind = DateKind::kBetween;
    modifier = DateModifier::kBetween;
    joiner = "AND";
  } else if (IsOneOf(first, {"FROM", "DE"})) {
    kind = DateKind::kAfter;  // a period: from its start, or between its ends
    modifier = DateModifier::kFrom;
    joiner = "TO";
  } else if (IsOneOf(first, {"TO", "JUSQU"})) {
    kind = DateKind::kBefore;
    modifier = DateModifier::kTo;
  }
  // A kind other than exact means the opening word was recognised and must be passed over. An
  // unknown word stays, for ReadSimpleDate to accept as part of the date or refuse.
  if (kind != DateKind::kExact) ++from;
  if (first == "JUSQU" && from < to && tokens[from].type == Token::kWord &&
      tokens[from].word == "A")
    ++from;

  // split == to means a single date. "FROM 1850" is complete without its second half, whereas "BET
  // 1850" is refused below. The joining word at split belongs to neither date.
  size_t split = to;
  if (joiner != nullptr) {
    for (size_t i = from; i < to; ++i) {
      const Token& t = tokens[i];
      if (t.type != Token::kWord) continue;
      // English and French joining words are accepted whatever the opening word, so "ENTRE 1850
      // AND 1860" is read too.
      const bool is_joiner = std::string(joiner) == "AND" ? IsOneOf(t.word, {"AND", "ET"})
                                                          : IsOneOf(t.word, {"TO", "A"});
      if (is_joiner) {
        split = i;
        break;
      }
    }
    if (kind == DateKind::kBetween && split == to) return NotUnderstood();
  }
  const SimpleDate a = ReadSimpleDate(tokens, from, split);
  if (!a.ok) return NotUnderstood(phrase);
  DateReading r;
  r.first = a.date;
  r.calendar = a.calendar;
  r.first_written = a.written;
  // INT hides the modifier but not the kind: "INT ABT 1850" is still kAbout.
  r.modifier = interpreted ? DateModifier::kInterpreted : modifier;
  r.phrase = phrase;
  if (split < to) {
    const SimpleDate b = ReadSimpleDate(tokens, split + 1, to);
    if (!b.ok) return NotUnderstood(phrase);
    r.kind = DateKind::kBetween;
    r.second = b.date;
    r.second_written = b.written;
    if (modifier == DateModifier::kFrom) r.modifier = DateModifier::kFromTo;
    if (b.calendar != a.calendar) {
      // One calendar for both ends: the one they share, the Gregorian one.
      r.calendar = Calendar::kGregorian;
      r.first_written = r.first;
      r.second_written = r.second;
    }
    return r;
  }
  // An approximate year weakens only an exact date: "an II" alone becomes kAbout, while "avant an
  // II" stays kBefore.
  r.kind = kind == DateKind::kExact && a.approximate ? DateKind::kAbout : kind;
  return r;
}

std::string DateText(const CalendarDate& date) {
  // Through the suite's own date routine, in the form its converter hands it: each number
  // with a leading blank; 0 leaves that part unknown.
  std::string text = " " + std::to_string(date.day) + "/ " + std::to_string(date.month) + "/ " +
                     std::to_string(date.year);
  // 12 January 1850 is passed on as " 12/ 1/ 1850".
  return NormalizeDate(text);
}

const char* FrenchMonthName(int month) {
  static const char* const kNames[13] = {"",        "janvier",  "février", "mars", "avril",
                                         "mai",     "juin",     "juillet", "août", "septembre",
                                         "octobre", "novembre", "décembre"};
  // An unknown month, 0, gives an empty string and not a null pointer, so the result can be used
  // as text without a test.
  return month >= 1 && month <= 12 ? kNames[month] : "";
}
