#pragma once
// Code page 437, the character set of every text on screen and in files.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The UTF-8 glyph that shows code `code` on screen (0 and 255 as a blank; 1-31 and 127 as the
// PC glyphs). Never a control character.
const char* Cp437Glyph(uint8_t code);
// Code page 437 text as UTF-8 glyphs.
std::string Cp437ToUtf8(std::string_view text);
// The code page 437 code of a Unicode code point: printable ASCII as itself, codes 128-254 by
// their glyph; -1 when the code page has none (control characters included).
int Cp437FromCodePoint(uint32_t code_point);
// Decodes one UTF-8 sequence at pos: its length, 0 when the text ends inside it, -1 when it is
// malformed (overlong, surrogate, stray byte).
int DecodeUtf8(std::string_view text, size_t pos, uint32_t* code_point);
// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, uint32_t code_point);
// UTF-8 text to code page 437; what the code page cannot show becomes `replacement`.
std::string Utf8ToCp437(std::string_view text, char replacement = '_');

}  // namespace platform
