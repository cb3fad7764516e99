#pragma once
// Shaping a text or a number into a field: centring, collapsing spaces, removing characters,
// alignment, zero padding and thousands grouping. Texts are code page 437 byte strings and only
// character 32 counts as a space. A negative width is "Illegal function call" (fatal).
#include <cstdint>
#include <string>

// A number as decimal text the platform's standard way: "-" for negative values, one leading
// space (the sign's place) for zero and positive ones: 12 -> " 12", -5 -> "-5".
std::string NumberText(long long number);

// The text cut to width, its trailing spaces dropped, then (width - length) / 2 spaces in front
// and spaces behind up to exactly width characters.
std::string CenterText(const std::string& text, int width);
// Every run of spaces becomes one space; the caller's variable holds the result too.
std::string CollapseSpaces(std::string& text);
// The text without its trailing spaces.
std::string TrimTrailingSpaces(std::string text);
// The text without any character of the set (byte for byte).
std::string RemoveChars(const std::string& text, const std::string& set);
// Leading spaces dropped, then written over width spaces from the left (cut at width).
std::string AlignLeft(const std::string& text, int width);
// Trailing spaces dropped, then right-aligned in width columns; a longer text keeps its first
// width characters.
std::string AlignRight(const std::string& text, int width);
// The last width characters of NumberText(number + 10^width): 42, 5 -> "00042". Widths 0 to 9.
// Only a number below zero can leave fewer characters than the width: -9984, 4 -> " 16".
std::string ZeroPad(int16_t number, int width);
// Decimal text with a "." between groups of three digits: 1234567 -> "1.234.567".
std::string GroupThousands(int32_t number);
