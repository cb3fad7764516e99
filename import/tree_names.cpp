/*
 * Splits a name's value at its slashes and fills just the parts still empty, so that what the
 * name's sub-lines gave stays.
 */
#include "import/tree_names.h"

#include <string>
#include <string_view>

#include "import/gedcom_lines.h"

namespace {

// The text without the word `prefix` it starts with.
std::string_view WithoutPrefix(std::string_view text, std::string_view prefix) {
  // The prefix must be a whole word: "Dr" comes off "Dr Jean" but not off "Drew".
  if (prefix.empty() || text.substr(0, prefix.size()) != prefix) return text;
  const std::string_view rest = text.substr(prefix.size());
  if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t') return text;
  return Trimmed(rest);
}

}  // namespace

void FillNameParts(tree::PersonName& name) {
  const std::string_view full = name.full;
  std::string_view given = full, surname, suffix;
  const size_t open = full.find('/');
  if (open != std::string_view::npos) {
    const size_t close = full.find('/', open + 1);
    given = full.substr(0, open);
    // With no closing slash the surname runs to the end: "Jean /Martin" gives "Martin" and no
    // suffix.
    surname = full.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
    if (close != std::string_view::npos) suffix = full.substr(close + 1);
  }
  if (name.given.empty()) name.given = WithoutPrefix(Trimmed(given), name.name_prefix);
  if (name.surname.empty()) name.surname = WithoutPrefix(Trimmed(surname), name.surname_prefix);
  if (name.suffix.empty()) name.suffix = Trimmed(suffix);
}
