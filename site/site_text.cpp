/*
 * Turns code page 437 fields into the forms the site needs: shown text, escaped HTML, sort keys,
 * index letters and anchor names. SortKey and Slug fold each character through FoldedCharacter, so
 * both lose accents in the same way. IndexLetter reads its letter from SortKey, which keeps a
 * surname under the letter where it sorts.
 */
#include "site/site_text.h"

#include <cstdint>

#include "platform/host/cp437.h"
#include "site/letter_folding.h"

namespace {

// The character's letters in upper case without accents, the digit itself, or "".
std::string FoldedCharacter(uint8_t code) {
  const std::string glyph = platform::Cp437Glyph(code);
  uint32_t code_point = 0;
  if (platform::DecodeUtf8(glyph, 0, &code_point) <= 0) return "";
  std::string folded = LatinLetterBase(code_point);
  // Only a to z move, by the 32 that part the two cases in ASCII; digits stay as they are.
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return folded;
}

}  // namespace

std::string JoinedWords(std::string_view text, std::string_view separators) {
  std::string out;
  out.reserve(text.size());
  bool pending_space = false;
  for (char c : text) {
    // A separator only notes that a space is due, and the next kept character writes it. Leading,
    // trailing and repeated separators thus vanish: " a  b " gives "a b".
    if (separators.find(c) != std::string_view::npos) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    out.push_back(c);
  }
  return out;
}

std::string ShownText(std::string_view field) {
  // The length is given because the literal holds a zero byte, at which a plain C string would
  // end.
  return JoinedWords(field, std::string_view(" \0", 2));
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
        // The cast keeps bytes from 128 up from turning negative where char is signed.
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
  // An empty key and one made only of spaces both end here.
  if (first == std::string::npos) return 0;
  return key[first] >= 'A' && key[first] <= 'Z' ? key[first] : 0;
}

std::string Slug(std::string_view cp437) {
  std::string slug;
  bool pending_dash = false;
  for (char c : cp437) {
    const std::string folded = FoldedCharacter(static_cast<uint8_t>(c));
    // A character that folds to nothing parts two words here, whereas SortKey drops it: "D'ARC"
    // gives the slug "d-arc" but the key "DARC".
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
