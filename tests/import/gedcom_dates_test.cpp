// The GEDCOM date reader: every standard form, the calendars, the non-standard forms people
// write, and what it refuses.
#include "import/gedcom_dates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/republican_calendar.h"

namespace {

// The switch lists its kinds without a default, so a compiler that checks enum switches can point
// out a kind added later. The return after it only serves a value outside the list.
std::string Kind(DateKind k) {
  switch (k) {
    case DateKind::kNone:
      return "none";
    case DateKind::kExact:
      return "exact";
    case DateKind::kAbout:
      return "about";
    case DateKind::kBefore:
      return "before";
    case DateKind::kAfter:
      return "after";
    case DateKind::kBetween:
      return "between";
  }
  return "";
}

// The date text with "-" for its question marks (which would make trigraphs in the tables).
std::string Shown(const CalendarDate& date) {
  // The replacement is made in this local text, so the date itself is untouched. A month without
  // its day then reads "--/01/1850" in the tables.
  std::string text = DateText(date);
  for (char& ch : text)
    if (ch == '?') ch = '-';
  return text;
}

// "kind first [second]" with the dates as ten-character texts; "?" when not understood.
std::string Reading(const std::string& value) {
  // The order of the tests matters: a value that was not understood gives "?" before its kind or
  // dates are looked at, and an empty value, which is understood but holds no date, gives "none".
  // The second date is shown for a range only, so "BET 1820 AND 1825" becomes "between --/--/1820
  // --/--/1825".
  const DateReading r = ReadGedcomDate(value);
  if (!r.understood) return "?";
  if (r.kind == DateKind::kNone) return "none";
  std::string s = Kind(r.kind) + " " + Shown(r.first);
  if (r.kind == DateKind::kBetween) s += " " + Shown(r.second);
  return s;
}

TEST(GedcomDate, StandardForms) {
  // A double year stands for the later of the two: "1750/51" gives 1751, and "1699/00" crosses the
  // century to 1700. Half-open periods lose their open end, so "FROM 1820" reads as after 1820 and
  // "TO 1825" as before 1825.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12 JAN 1850", "exact 12/01/1850"},
      {"JAN 1850", "exact --/01/1850"},
      {"1850", "exact --/--/1850"},
      {"850", "exact --/--/0850"},
      {"12 jan 1850", "exact 12/01/1850"},
      {"12 Jan 1850", "exact 12/01/1850"},
      {"ABT 1790", "about --/--/1790"},
      {"CAL 12 MAR 1790", "about 12/03/1790"},
      {"EST 1790", "about --/--/1790"},
      {"BEF 1800", "before --/--/1800"},
      {"AFT 3 SEP 1800", "after 03/09/1800"},
      {"BET 1820 AND 1825", "between --/--/1820 --/--/1825"},
      {"FROM 1820 TO MAR 1825", "between --/--/1820 --/03/1825"},
      {"FROM 1820", "after --/--/1820"},
      {"TO 1825", "before --/--/1825"},
      {"INT 12 JAN 1850 (vers la mi-janvier)", "exact 12/01/1850"},
      {"1 FEB 1750/51", "exact 01/02/1751"},
      {"1699/00", "exact --/--/1700"},
      {"1750/1751", "exact --/--/1751"},
      {"29 FEB 1852", "exact 29/02/1852"},
      {"@#DGREGORIAN@ 3 MAY 1877", "exact 03/05/1877"},
      {"GREGORIAN 3 MAY 1877", "exact 03/05/1877"},
      {"", "none"},
      {"   ", "none"},
  };
  // The value is added to the message because the expected text alone does not tell which spelling
  // failed. EXPECT lets the remaining rows run.
  for (const auto& [value, expected] : cases) EXPECT_EQ(Reading(value), expected) << value;
}

TEST(GedcomDate, NonStandardFormsPeopleWrite) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"12.01.1850", "exact 12/01/1850"},
      {"12/01/1850", "exact 12/01/1850"},
      {"12-01-1850", "exact 12/01/1850"},
      {"1850-01-12", "exact 12/01/1850"},
      {"01/1850", "exact --/01/1850"},
      {"\?\?/05/1850", "exact --/05/1850"},
      {"14 juillet 1789", "exact 14/07/1789"},
      {"14 JUILLET 1789", "exact 14/07/1789"},
      {"1er janvier 1800", "exact 01/01/1800"},
      {"le 3 février 1801", "exact 03/02/1801"},
      {"15 août 1802", "exact 15/08/1802"},
      {"2 déc. 1804", "exact 02/12/1804"},
      {"5 mai 1821", "exact 05/05/1821"},
      {"juin 1830", "exact --/06/1830"},
      {"January 12, 1850", "exact 12/01/1850"},
      {"vers 1790", "about --/--/1790"},
      {"avant 1800", "before --/--/1800"},
      {"après 1800", "after --/--/1800"},
      {"entre 1820 et 1825", "between --/--/1820 --/--/1825"},
      {"Abt. 1790", "about --/--/1790"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Reading(value), expected) << value;
}

TEST(GedcomDate, WhatIsNotUnderstood) {
  // Refusal covers well-formed values that name no real day: 1851 is not a leap year, and year 2
  // of the Republican calendar has only five complementary days, so "6 COMP 2" fails. Month codes
  // belong to their calendar, hence JAN is refused under FRENCH R and VEND under GREGORIAN. A
  // double year must name consecutive years, which 1750/53 does not.
  for (const char* value : {"(pendant la Révolution)",
                            "vers l'an mil",
                            "31 APR 1850",
                            "29 FEB 1851",
                            "13/13/1850",
                            "0",
                            "12 XYZ 1850",
                            "1850 B.C.",
                            "44 BC",
                            "@#DHEBREW@ 1 TSH 5600",
                            "@#DROMAN@ 753",
                            "@#DUNKNOWN@ 1850",
                            "BET 1820",
                            "BET 1820 AND",
                            "1 FEB 1750/53",
                            "@#DJULIAN 1700",
                            "12 JAN 1850 3",
                            "10000",
                            "a@b",
                            "@#DFRENCH R@ 1 VEND 15",
                            "@#DFRENCH R@ 31 VEND 2",
                            "@#DFRENCH R@ 6 COMP 2",
                            "@#DFRENCH R@ 1 JAN 2",
                            "@#DGREGORIAN@ 1 VEND 2"}) {
    EXPECT_EQ(Reading(value), "?") << value;
  }
}

TEST(GedcomDate, JulianDatesAreConvertedToGregorian) {
  // The gap between the calendars grows with time: 10 days are added in 1582 and up to 29 FEB
  // 1700, 13 in 1917, where 18 February lands on 3 March. A year alone stays as it is, since there
  // is no day to shift.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@#DJULIAN@ 4 OCT 1582", "exact 14/10/1582"},  // the day before the reform
      {"@#DJULIAN@ 1 JAN 1700", "exact 11/01/1700"},
      {"@#DJULIAN@ 29 FEB 1700", "exact 11/03/1700"},  // a leap day only the Julian calendar has
      {"@#DJULIAN@ 18 FEB 1917", "exact 03/03/1917"},
      {"JULIAN 1 JAN 1700", "exact 11/01/1700"},
      {"@#DJULIAN@ 1700", "exact --/--/1700"},
      {"ABT @#DJULIAN@ 1 JAN 1700", "about 11/01/1700"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Reading(value), expected) << value;
}

TEST(GedcomDate, RepublicanDatesGoThroughTheToolsLibraryConversion) {
  // The codes are in calendar order, because the loops below turn month 1 to 13 into index 0 to
  // 12.
  const char* const kCodes[14] = {"VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM",
                                  "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};
  for (int year = 1; year <= 14; ++year) {
    for (int month = 1; month <= 13; ++month) {
      // The twelve months have 30 days each; the thirteenth holds the days that complete the year,
      // 5 of them or 6 in a sextile year.
      const int last = month == 13 ? (IsSextileYear(static_cast<int16_t>(year)) ? 6 : 5) : 30;
      for (int day : {1, 15, last}) {
        // This drops day 15 in the thirteenth month, where the last day is 5 or 6.
        if (day > last) continue;
        const std::string value = "@#DFRENCH R@ " + std::to_string(day) + " " + kCodes[month - 1] +
                                  " " + std::to_string(year);
        // The expected date comes from the conversion itself, so the loop proves that the reader
        // agrees with it for these days, not that the conversion is right.
        const GregorianDate g = RepublicanToGregorian(
            static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day));
        EXPECT_EQ(Reading(value), "exact " + Shown(CalendarDate{g.day, g.month, g.year})) << value;
      }
    }
  }
  // These expected dates are written out, so an error in the conversion, which the loop above
  // would accept on both sides, shows here. Year 3 ran from September 1794 to September 1795,
  // hence "about 1795".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@#DFRENCH R@ 5 BRUM 2", "exact 26/10/1793"},
      {"FRENCH_R 5 BRUM 2", "exact 26/10/1793"},
      {"5 brumaire an II", "exact 26/10/1793"},
      {"12 Nivôse an XII", "exact 03/01/1804"},
      {"ABT @#DFRENCH R@ 1 VEND 4", "about 23/09/1795"},
      // A month without its day: its Gregorian year when all its days lie in one; Nivôse runs
      // from December into January, and a year alone from September to September: about the
      // later year.
      {"@#DFRENCH R@ BRUM 2", "exact --/--/1793"},
      {"@#DFRENCH R@ NIVO 2", "about --/--/1794"},
      {"@#DFRENCH R@ 3", "about --/--/1795"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(Reading(value), expected) << value;
}

}  // namespace
