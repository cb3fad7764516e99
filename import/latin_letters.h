#pragma once
// The accented Latin letters as a base letter and one combining mark (U+0300-U+036F), for
// putting ANSEL's separate marks together and for taking an accent off a letter that code page
// 437 lacks.
#include <cstdint>
#include <span>

struct LatinLetter {
  uint32_t code_point;  // the letter, e.g. U+00C9 É
  uint32_t base;        // U+0045 E (itself possibly accented: U+01D5 Ǖ is Ü + macron)
  uint32_t mark;        // U+0301 combining acute accent
};

// Sorted by code point.
std::span<const LatinLetter> LatinLetters();
// The entry of an accented letter, nullptr for any other code point.
const LatinLetter* FindLatinLetter(uint32_t code_point);
