#pragma once
// Reading a loosely written date into the fixed form "dd/mm/yyyy".
#include <string>

// Returns exactly 10 characters, day "/" month "/" year, digits with leading zeros or "??",
// "??" and "????" for a part that is missing or not valid (template "??/??/????").
// - A three-letter month name ("Jan" ... "Dec", the French "Fev", "Avr", "Mai", "Jui", "Aou",
//   and "F\x82v", "Ao\x96", "D\x82" "c" as code page 437 spells them; in any case) at characters
//   4-6 or 3-5 is replaced in `date` itself by "/" + its two-digit number + "/": "12 Jan 1850"
//   becomes "12/01/ 1850", "1 Jan 1850" becomes "01/01/ 1850". "Jui" is June ("juin"), except
//   when an "l" follows it: "14 juillet 1789" is July, "14/07/llet 1789". Nothing else rewrites
//   the caller's text.
// - Then the numbers are read right to left: the last is the year (its first 4 digits), the one
//   before it the month, the one before that the day (their first 2 digits each).
// - A year below 1 blanks all three parts; a month outside 1-12 blanks the month and the day; a
//   day of 0 or past the month's longest day (29 for February, no leap-year rule) blanks the day.
std::string NormalizeDate(std::string& date);
