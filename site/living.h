#pragma once
// Who may still be living: a person born less than 100 years ago, by the birth text, with no
// death text. Their entry on the site shows the name only, unless everything is asked for.
#include <string_view>

#include "site/civil_date.h"
#include "site/gedcom_txt.h"

// The birth date a birth text gives: its first date text "DD/MM/YYYY" (with "??" for unknown
// parts) or, lacking one, its first number of four digits as the year. Year 0 when there is
// neither, or when the date text's year is unknown.
CivilDate BirthDateInText(std::string_view text);

// True when the person may be living on `today`: a birth year is known, the person is less
// than 100 years old on `today` or may be (a birth known by its year alone counts from the
// year's last day), and the death text is blank. A person without a known birth year is not
// taken as living.
bool MayBeLiving(const PersonLine& person, const CivilDate& today);
