#pragma once
// Texts of the tree (UTF-8, from whatever file the user imported) made safe for a page: nothing
// of the data can be markup, drive the reader's display or hide what follows it.
#include <string>
#include <string_view>

// The text for element content or a quoted attribute: &, <, >, " and ' as character
// references; every control character (C0 but tab, DEL, C1) and every byte of no valid UTF-8
// character as U+FFFD; the bidirectional embeddings, overrides and isolates (U+202A-U+202E,
// U+2066-U+2069), which would reorder the page's own text after them, dropped. A tab is a space.
std::string EscapeHtml(std::string_view utf8);

// The same for a text of several lines (a note): each line break (LF, CR LF or CR) as <br>.
std::string EscapeHtmlLines(std::string_view utf8);

// The same text as a JavaScript (and JSON) string literal, quotes included, for the site's
// search data: the same characters dropped or replaced as by EscapeHtml; ", \ and every
// character that could end a script or a line (<, >, &, U+2028, U+2029) as \u escapes.
std::string JsString(std::string_view utf8);
