// Ages at death and at marriage as a person's page gives them: Gregorian days across month ends
// and leap days, Julian and Republican dates on their Gregorian days, dates of a month or a year
// giving the ages they allow, approximate dates "vers", and none for "avant", "après" and ranges.
#include "site/ages.h"

#include <gtest/gtest.h>

#include <string>

#include "site/person_page.h"
#include "site/tree_site_model.h"
#include "tests/support/lefebvre_tree.h"

namespace {

using testtree::Day;
using tree::Calendar;
using tree::DateModifier;

TEST(Ages, BetweenTwoDatesInFrench) {
  const struct {
    const char* what;
    tree::Date birth, at;
    const char* text;
  } cases[] = {
      {"the day before the birthday", Day(1840, 3, 3), Day(1909, 3, 2), "à 68 ans"},
      {"on the birthday", Day(1840, 3, 3), Day(1909, 3, 3), "à 69 ans"},
      {"one year", Day(1840, 3, 3), Day(1841, 3, 3), "à 1 an"},
      {"born on 29 February, the day before 1 March", Day(1852, 2, 29), Day(1853, 2, 28),
       "à 11 mois"},
      {"born on 29 February, on 1 March", Day(1852, 2, 29), Day(1853, 3, 1), "à 1 an"},
      {"a month end: 31 January to 28 February", Day(1850, 1, 31), Day(1850, 2, 28), "à 28 jours"},
      {"31 January to 31 March", Day(1850, 1, 31), Day(1850, 3, 31), "à 2 mois"},
      {"three months", Day(1850, 5, 10), Day(1850, 8, 10), "à 3 mois"},
      {"one day", Day(1850, 1, 1), Day(1850, 1, 2), "à 1 jour"},
      {"the same day", Day(1850, 1, 1), Day(1850, 1, 1), "le jour de sa naissance"},
      {"years only", Day(1850), Day(1919), "à 68 ou 69 ans"},
      {"a month and a day", Day(1850, 3), Day(1919, 4, 15), "à 69 ans"},
      {"years only, one apart", Day(1850), Day(1851), "à moins de 2 ans"},
      {"the same year", Day(1850), Day(1850), "à moins d'un an"},
      {"the same month", Day(1850, 4), Day(1850, 4, 20), "à moins d'un mois"},
      {"about", Day(1850, 0, 0, DateModifier::kAbout), Day(1919, 3, 3), "vers 69 ans"},
      {"estimated", Day(1850, 6, 1), Day(1919, 0, 0, DateModifier::kEstimated), "vers 68 ans"},
      {"before", Day(1850, 0, 0, DateModifier::kBefore), Day(1919, 3, 3), ""},
      {"after", Day(1850, 3, 3), Day(1919, 0, 0, DateModifier::kAfter), ""},
      {"between", testtree::Between(DateModifier::kBetween, {0, 0, 1848}, {0, 0, 1850}), Day(1919),
       ""},
      {"the event before the birth", Day(1850, 3, 3), Day(1849, 3, 3), ""},
      {"no date", Day(1850, 3, 3), tree::Date{}, ""},
      {"not understood", Day(1850, 3, 3), testtree::Unread("la Saint-Jean"), ""},
      // 1 January 1700 (Julian) is 11 January 1700 (Gregorian).
      {"Julian, the day before",
       testtree::InCalendar(Calendar::kJulian, {1, 1, 1700}, {11, 1, 1700}), Day(1770, 1, 10),
       "à 69 ans"},
      {"Julian, on the birthday",
       testtree::InCalendar(Calendar::kJulian, {1, 1, 1700}, {11, 1, 1700}), Day(1770, 1, 11),
       "à 70 ans"},
      // 1 vendémiaire an II is 22 September 1793.
      {"Republican, the day before",
       testtree::InCalendar(Calendar::kFrenchRepublican, {1, 1, 2}, {22, 9, 1793}),
       Day(1794, 9, 21), "à 11 mois"},
      {"Republican to Republican",
       testtree::InCalendar(Calendar::kFrenchRepublican, {1, 1, 2}, {22, 9, 1793}),
       testtree::InCalendar(Calendar::kFrenchRepublican, {1, 1, 3}, {22, 9, 1794}), "à 1 an"},
  };
  for (const auto& c : cases) EXPECT_EQ(AgeText(AgeBetween(c.birth, c.at)), c.text) << c.what;
  // A baptism standing for the birth makes the age approximate.
  EXPECT_EQ(AgeText(AgeBetween(Day(1840, 3, 3), Day(1909, 3, 3), true)), "vers 69 ans");
}

TEST(Ages, ThePersonPageGivesTheAgeAtDeathAndAtEachMarriage) {
  testtree::LefebvreTree f;
  const TreeSite site = BuildTreeSite(f.b.tree, CivilDate{2025, 6, 15}, false);
  const std::string jb = PersonPage(site, f.jean_baptiste);
  EXPECT_NE(jb.find("<dt>Décès</dt>\n<dd>1861, à 92 ou 93 ans"), std::string::npos);
  EXPECT_NE(jb.find("<dt>Mariage</dt>\n<dd>12 mai 1789, Rouen, Saint-Maclou, à 20 ans"),
            std::string::npos);
  EXPECT_NE(jb.find("<dt>Mariage</dt>\n<dd>1811, à 42 ou 43 ans"), std::string::npos);
  EXPECT_NE(PersonPage(site, f.victor).find("<dt>Décès</dt>\n<dd>vers 1900, vers 59 ans"),
            std::string::npos);
  // "avant 1880": no age; a person shown by name only: none at all.
  EXPECT_EQ(PersonPage(site, f.pierre).find(" ans"), std::string::npos);
  EXPECT_EQ(AgeOfPersonAt(site, f.marc, testtree::Day(2015, 6, 20)).known, false);
}

}  // namespace
