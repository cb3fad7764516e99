#pragma once
// Letters as French readers compare them: without accents and without case. One table of the
// Latin letters serves both the pages made from GEDCOM.txt (code page 437) and those made from
// the tree (UTF-8).
#include <cstdint>
#include <string>
#include <string_view>

// The base letters of a Latin letter with its accent or stroke dropped, in lower case ("é" ->
// "e", "Æ" -> "ae", "Œ" -> "oe", "ß" -> "ss", "Ł" -> "l"); ASCII letters and digits as they are
// (letters in lower case); "" for any other code point.
std::string LatinLetterBase(uint32_t code_point);

// A UTF-8 text reduced to its words for comparing: Latin letters by their base in lower case,
// digits kept, Greek, Cyrillic and Armenian capitals in lower case, letters of other scripts as
// they are; every run of anything else (spaces, punctuation, apostrophes, hyphens, symbols,
// controls, bytes of no character) becomes one space between words, none at either end.
// "  Jean-Pierre D'ÉTIENNE " -> "jean pierre d etienne".
std::string FoldedWords(std::string_view utf8);
