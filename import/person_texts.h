#pragma once
// The readable French texts of the person records: "né le 14/02/1788 à Rouen", "née vers 1790",
// "décédée le 11/03/1815 à Évreux". UTF-8 in, UTF-8 out.
#include <cstddef>
#include <string>

#include "import/gedcom_dates.h"

// The date as French words: "le 14/02/1788", "en février 1788", "en 1788", "vers 1790",
// "avant le 02/03/1790", "après 1790", "entre 1790 et 1792". "" for no date.
std::string DatePhrase(const DateReading& date);

// The place field of a family: the place with its empty parts dropped
// ("Rouen, , , France" -> "Rouen, France").
std::string CleanPlace(const std::string& place);
// The first part of a place that has one: the town of "Rouen, Seine-Maritime, France".
std::string TownOf(const std::string& place);
// The town preceded by "à", or "au" for a name that begins with "Le " ("au Havre"), "aux" for
// "Les ". "" for none.
std::string PlacePhrase(const std::string& place);

// One event in words. verb is the masculine past participle ("né", "baptisé", "décédé",
// "inhumé"); a woman's gets an "e". Without a date or a place the text is the verb alone when
// `verb_alone` (a death known to have happened), else "".
std::string EventText(const char* verb, bool female, const DateReading& date,
                      const std::string& place, bool verb_alone);

// Code page 437 text cut to width: at the last space or comma within it where that
// keeps at least half the width (trailing spaces and commas dropped), else hard at width.
// *cut tells whether anything was left out.
std::string CutAtWord(const std::string& text, size_t width, bool* cut);
