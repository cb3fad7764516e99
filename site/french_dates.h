#pragma once
// Dates of the tree in French words, as a reader of the site expects them: "14 juillet 1789",
// "1er janvier 1800", "vers 1850", "avant le 3 mars 1901", "après 1820", "entre 1780 et 1790",
// "de 1800 à 1810", "26 messidor an II (14 juillet 1794)", "3 mars 1650 (julien)". Pure; the
// text is plain (the caller escapes it): the data in it is only the date as written, when it
// was not understood, and the phrase of an interpreted date.
#include <string>

#include "tree/tree_model.h"

// The date as French words; a date that was not understood (or whose parts make no date) as it
// is written; "" for no date.
std::string FrenchDate(const tree::Date& date);

// The Gregorian year of the date (its first day), for the years shown beside a name; 0 when the
// date gives none.
int GregorianYear(const tree::Date& date);
