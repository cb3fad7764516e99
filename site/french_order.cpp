#include "site/french_order.h"

#include "site/letter_folding.h"

namespace {

// Words that stand before a surname without being its first letter, folded ("d'" is "d").
bool Particle(std::string_view word) {
  static const char* const kParticles[] = {"d",   "de",    "du",  "des", "l",   "la",  "le",
                                           "les", "van",   "von", "der", "den", "ten", "ter",
                                           "vom", "zu",    "zum", "zur", "di",  "da",  "dal",
                                           "del", "della", "dos", "das", "do",  "af",  "av"};
  for (const char* particle : kParticles)
    if (word == particle) return true;
  return false;
}

}  // namespace

std::string SurnameSortKey(std::string_view surname) {
  const std::string words = FoldedWords(surname);
  size_t start = 0;
  for (;;) {
    const size_t space = words.find(' ', start);
    if (space == std::string::npos) break;  // the last word is the name, particle or not
    if (!Particle(std::string_view(words).substr(start, space - start))) break;
    start = space + 1;
  }
  if (start == 0) return words;
  return words.substr(start) + "\x01" + words.substr(0, start - 1);
}

std::string GivenNamesSortKey(std::string_view given) {
  return FoldedWords(given);
}

char IndexLetterOfKey(std::string_view sort_key) {
  return !sort_key.empty() && sort_key[0] >= 'a' && sort_key[0] <= 'z' ? sort_key[0] : 0;
}
