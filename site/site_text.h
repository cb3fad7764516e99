#pragma once
// Texts of the data as the site shows, sorts and names them. The data is code page 437; the
// pages are UTF-8.
#include <string>
#include <string_view>

// What the site shows of a padded field: zero bytes (a record that was never written) count as
// spaces, runs of spaces become one, and no space is left at either end.
std::string ShownText(std::string_view field);

// The words of a text parted by any of the `separators`, joined by one space.
std::string JoinedWords(std::string_view text, std::string_view separators);

// Code page 437 text as UTF-8 for an HTML page, with &, <, >, " and ' escaped, so that it is
// safe both as element content and inside a quoted attribute. Control codes become their
// glyphs: nothing of the data can be markup.
std::string HtmlText(std::string_view cp437);

// Sort key: letters as upper-case letters without accents (é -> E, æ -> AE, ß -> SS), digits
// and spaces kept, every other character dropped. Keys compare byte for byte.
std::string SortKey(std::string_view cp437);

// The index letter of a surname: the first character of its sort key when that is a letter
// ('A' to 'Z'), else 0 (no surname, or one that starts with a digit). Signs before the first
// letter do not count: "(INCONNU)" is under I, as it sorts.
char IndexLetter(std::string_view surname);

// A name for an anchor made only of a-z, 0-9 and "-", from the text's letters and digits
// (accents dropped, lower case), "-" between words; "" when it has none.
std::string Slug(std::string_view cp437);
