#include "site/site_text.h"

#include <cstdint>

#include "platform/host/cp437.h"

namespace {

// The letters of code page 437 from 128 up, without their accents, in upper case ("" for a
// character that is not a Latin letter).
const char* AccentedLetterBase(uint8_t code) {
  static const char* const kFrom128[] = {
      "C", "U",  "E",  "A", "A", "A", "A", "C", "E", "E", "E", "I", "I", "I", "A", "A",  // 80-8F
      "E", "AE", "AE", "O", "O", "O", "U", "U", "Y", "O", "U", "",  "",  "",  "",  "",   // 90-9F
      "A", "I",  "O",  "U", "N", "N"};                                                   // A0-A5
  if (code >= 128 && code < 128 + sizeof kFrom128 / sizeof kFrom128[0]) return kFrom128[code - 128];
  if (code == 0xE1) return "SS";  // ß
  return "";
}

// The character's letters in upper case without accents, the digit itself, or "".
std::string FoldedCharacter(uint8_t code) {
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 32));
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
    return std::string(1, static_cast<char>(code));
  return AccentedLetterBase(code);
}

}  // namespace

std::string ShownText(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  bool pending_space = false;
  for (char c : field) {
    if (c == ' ' || c == '\0') {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    out.push_back(c);
  }
  return out;
}

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 4);
  for (char c : cp437) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += platform::Cp437Glyph(static_cast<uint8_t>(c));
    }
  }
  return out;
}

std::string SortKey(std::string_view cp437) {
  std::string key;
  key.reserve(cp437.size());
  for (char c : cp437) {
    if (c == ' ')
      key.push_back(' ');
    else
      key += FoldedCharacter(static_cast<uint8_t>(c));
  }
  return key;
}

char IndexLetter(std::string_view surname) {
  const std::string key = SortKey(surname);
  const size_t first = key.find_first_not_of(' ');
  if (first == std::string::npos) return 0;
  return key[first] >= 'A' && key[first] <= 'Z' ? key[first] : 0;
}

std::string Slug(std::string_view cp437) {
  std::string slug;
  bool pending_dash = false;
  for (char c : cp437) {
    const std::string folded = FoldedCharacter(static_cast<uint8_t>(c));
    if (folded.empty()) {
      pending_dash = !slug.empty();
      continue;
    }
    if (pending_dash) slug.push_back('-');
    pending_dash = false;
    for (char f : folded) slug.push_back(f >= 'A' && f <= 'Z' ? static_cast<char>(f + 32) : f);
  }
  return slug;
}
