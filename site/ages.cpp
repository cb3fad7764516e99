/*
 * Works out an age from two dates and words it in French. Each date is sorted as exact,
 * approximate or unusable, then turned into a span of Gregorian days; the two spans give a least
 * and a greatest age, and the wording follows from how far these agree. The lookups by person pass
 * over events that the site does not show.
 */
#include "site/ages.h"

#include "site/gregorian_days.h"
#include "site/tree_site_model.h"

namespace {

enum class Exactness { kNone, kExact, kAbout };

Exactness ExactnessOf(const tree::Date& date) {
  if (!date.understood) return Exactness::kNone;
  switch (date.modifier) {
    case tree::DateModifier::kNone:
    case tree::DateModifier::kInterpreted:
      return Exactness::kExact;
    case tree::DateModifier::kAbout:
    case tree::DateModifier::kCalculated:
    case tree::DateModifier::kEstimated:
      return Exactness::kAbout;
    default:
      return Exactness::kNone;
  }
}

// Whole years and months from one day to a later one.
int YearsBetween(const CivilDate& from, const CivilDate& to) {
  const bool before_birthday =
      to.month < from.month || (to.month == from.month && to.day < from.day);
  return to.year - from.year - (before_birthday ? 1 : 0);
}

// The day decides whether the last month is complete: 31 January to 1 March is 2 - 1 = 1 month.
int MonthsBetween(const CivilDate& from, const CivilDate& to) {
  return (to.year - from.year) * 12 + to.month - from.month - (to.day < from.day ? 1 : 0);
}

std::string Plural(int n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n >= 2 ? plural : singular);
}

}  // namespace

AgeSpan AgeBetween(const tree::Date& birth, const tree::Date& at, bool birth_about) {
  AgeSpan age;
  const Exactness b = ExactnessOf(birth), e = ExactnessOf(at);
  DaySpan born, then;
  if (b == Exactness::kNone || e == Exactness::kNone || !GregorianSpan(birth, false, &born) ||
      !GregorianSpan(at, false, &then))
    return age;
  age.about = birth_about || b == Exactness::kAbout || e == Exactness::kAbout;
  // An approximate age counts from the first days; an exact one from every pair of days.
  const CivilDate& youngest_birth = age.about ? born.first : born.last;
  const CivilDate& earliest_event = then.first;
  // For an approximate age both ends use first days, so least and greatest coincide; AgeText then
  // reads only the greatest.
  const CivilDate& latest_event = age.about ? then.first : then.last;
  // A birth in 1900 and an event in 1969: at least 31 December 1900 to 1 January 1969, 68 years;
  // at most 1 January 1900 to 31 December 1969, 69 years.
  age.min_days = DaysFromCivil(earliest_event) - DaysFromCivil(youngest_birth);
  age.max_days = DaysFromCivil(latest_event) - DaysFromCivil(born.first);
  if (age.max_days < 0) return age;
  // The spans overlap, as for a birth and an event in the same year, so the least age is 0.
  if (age.min_days < 0) age.min_days = 0;
  age.min_years = age.min_days == 0 ? 0 : YearsBetween(youngest_birth, earliest_event);
  age.max_years = YearsBetween(born.first, latest_event);
  age.min_months = age.min_days == 0 ? 0 : MonthsBetween(youngest_birth, earliest_event);
  age.max_months = MonthsBetween(born.first, latest_event);
  if (age.min_years < 0) age.min_years = 0;
  if (age.min_months < 0) age.min_months = 0;
  age.known = true;
  return age;
}

std::string AgeText(const AgeSpan& age) {
  if (!age.known) return "";
  if (age.about) {
    if (age.max_years >= 1) return "vers " + Plural(age.max_years, "an", "ans");
    if (age.max_months >= 1) return "vers " + std::to_string(age.max_months) + " mois";
    return "";
  }
  if (age.max_years >= 1) {
    if (age.min_years == age.max_years) return "à " + Plural(age.max_years, "an", "ans");
    // Must come before the next test: ages 0 and 1 read "à moins de 2 ans", not "à 0 ou 1 an".
    if (age.min_years == 0) return "à moins de " + Plural(age.max_years + 1, "an", "ans");
    if (age.max_years == age.min_years + 1)
      return "à " + std::to_string(age.min_years) + " ou " + Plural(age.max_years, "an", "ans");
    return "entre " + std::to_string(age.min_years) + " et " + Plural(age.max_years, "an", "ans");
  }
  if (age.max_months >= 1) {
    if (age.min_months == age.max_months) return "à " + std::to_string(age.max_months) + " mois";
    // A least age of 0 months is kept out here and falls through to "à moins d'un an".
    if (age.max_months == age.min_months + 1 && age.min_months >= 1)
      return "à " + std::to_string(age.min_months) + " ou " + std::to_string(age.max_months) +
             " mois";
    return "à moins d'un an";
  }
  if (age.min_days != age.max_days) return "à moins d'un mois";
  if (age.max_days == 0) return "le jour de sa naissance";
  return "à " + Plural(static_cast<int>(age.max_days), "jour", "jours");
}

AgeSpan AgeOfPersonAt(const TreeSite& site, int person, const tree::Date& at) {
  if (site.privacy[person].name_only) return {};
  // The tags form the outer loop so that a birth recorded after a baptism still wins. The first
  // shown event with an understood date settles the answer, even when its modifier gives no age.
  for (const char* tag : {"BIRT", "CHR", "BAPM"})
    for (const tree::Event& e : site.tree->persons[person].events)
      if (e.tag == tag && e.date.understood && EventShown(e, site.show_all))
        return AgeBetween(e.date, at, std::string(tag) != "BIRT");
  return {};
}

const tree::Event* ShownDeath(const TreeSite& site, int person) {
  if (site.privacy[person].name_only) return nullptr;
  for (const tree::Event& e : site.tree->persons[person].events)
    if (e.tag == "DEAT" && e.date.understood && EventShown(e, site.show_all)) return &e;
  return nullptr;
}
