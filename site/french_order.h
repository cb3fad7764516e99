#pragma once
// The order of names as a French reader looks for them: accents and case aside, and a surname's
// particles ("de", "d'", "du", "de la", "des", "le", "la", "van", "von", "van der", ...) not
// leading it: "de La Fontaine" sorts at F, between "Fontaine" and "Fontenay". Keys compare byte
// for byte.
#include <string>
#include <string_view>

// The key of a surname: its folded words (letter_folding.h) without its leading particles, then
// "\x01" and the particles when there are any, so that "Fontaine" comes just before
// "de La Fontaine". A particle alone ("Le", "Van") is the surname itself.
std::string SurnameSortKey(std::string_view surname);

// The key of given names: their folded words.
std::string GivenNamesSortKey(std::string_view given);

// The letter a surname's key is indexed under: 'a' to 'z', or 0 for a key that does not start
// with a Latin letter (no surname, a digit, another script).
char IndexLetterOfKey(std::string_view sort_key);
