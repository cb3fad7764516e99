#pragma once
// From the importer's UTF-8 text to the code page 437 bytes of the database.
#include <cstdint>
#include <string>
#include <string_view>

struct Cp437Counts {
  long transliterated = 0;  // letters written without their accent, ligatures spelt out, ...
  long replaced = 0;        // characters with no likeness in the code page, written as "?"
};

// Code page 437 text. A character the code page has is its byte; one it lacks is
// transliterated where it has a likeness (À -> A, Œ -> OE, ł -> l, "’" -> "'", a combining
// mark dropped) and counted; anything else becomes "?" and is counted. A tab becomes a space
// and other control characters "?", so that no raw control byte reaches a record.
std::string ToCp437(std::string_view utf8, Cp437Counts& counts);

// The text in upper case: ASCII and the Latin letters of U+00E0-U+017F (ß stays).
std::string UpperCaseUtf8(std::string_view utf8);

// The letter a code page 437 byte sorts as: the unaccented upper-case ASCII letter for a
// letter ('é' -> 'E'), the byte itself for anything else (an ASCII letter is upper-cased).
unsigned char SortingLetter(unsigned char cp437);
