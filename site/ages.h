#pragma once
// A person's age at an event, from the dates of the tree counted in Gregorian days whatever
// their calendar (a Julian or Republican date falls on its Gregorian day), across month ends and
// leap days: one more year at each birthday (a person born on 29 February has one more year on
// 1 March of a common year), one more month on the same day of a later month.
//
// Which dates give an age: exact ones (a day, a month or a year, or an interpreted date), and
// approximate ones ("vers", "calculé", "estimé"), which make it approximate; a date before,
// after, between two others or of a period gives none. A date of a month or a year gives the
// ages its days allow: one age when all agree ("à 69 ans"), else the two ("à 68 ou 69 ans").
// An approximate date gives the age from the first days of both ("vers 69 ans").
#include <string>

#include "tree/tree_model.h"

struct AgeSpan {
  bool known = false;
  bool about = false;               // one of the dates is approximate
  long min_days = 0, max_days = 0;  // the days between, at least and at most
  int min_years = 0, max_years = 0;
  int min_months = 0, max_months = 0;  // in whole months, for the first year
};

// The age at `at` of a person born `birth`; unknown when either date gives none, or when the
// event would come before the birth. `birth_about` makes it approximate (a baptism standing for
// the birth).
AgeSpan AgeBetween(const tree::Date& birth, const tree::Date& at, bool birth_about = false);

// The age in French, for after a date: "à 69 ans", "à 1 an", "à 68 ou 69 ans", "à 3 mois",
// "à 12 jours", "le jour de sa naissance", "à moins d'un an", "vers 69 ans"; "" when unknown.
std::string AgeText(const AgeSpan& age);

struct TreeSite;

// The age of a person at a date, from their shown birth: BIRT, else a baptism (CHR, BAPM),
// which makes it approximate. Unknown for a person shown by name only.
AgeSpan AgeOfPersonAt(const TreeSite& site, int person, const tree::Date& at);

// The person's first shown death (DEAT) with a date, nullptr when none.
const tree::Event* ShownDeath(const TreeSite& site, int person);
