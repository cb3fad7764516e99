/*
 * Cuts a text into physical lines, and each line into level, identifier, tag and value, in one
 * pass from left to right. The parts are views into the caller's text, so nothing is copied and
 * they last only as long as that text. Only the unescaping functions build new strings, since they
 * drop characters.
 */
#include "import/gedcom_lines.h"

namespace {

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

bool IsTagChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

// The message is kept as a pointer, so it must be a literal or otherwise outlive the reading.
// Parts already read are dropped.
LineReading Bad(const char* problem) {
  LineReading r;
  r.kind = LineKind::kBad;
  r.problem = problem;
  return r;
}

}  // namespace

LineReading ReadGedcomLine(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // A byte-order mark in the middle of a file (files pasted together) counts as a blank.
  if (text.substr(pos, 3) == "\xEF\xBB\xBF") pos += 3;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  if (pos == text.size()) return LineReading{};

  size_t digits = 0;
  int level = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    level = level * 10 + (text[pos] - '0');
    ++pos;
    // Tested inside the loop, so that a long run of digits stops at the third and cannot overflow
    // level. Leading zeros count too: "007" is refused.
    if (++digits > 2) return Bad("niveau supérieur à 99");
  }
  if (digits == 0) return Bad("pas de numéro de niveau");
  if (pos == text.size() || !IsBlank(text[pos])) return Bad("pas d'étiquette après le niveau");
  while (pos < text.size() && IsBlank(text[pos])) ++pos;

  LineReading r;
  r.kind = LineKind::kLine;
  r.line.level = level;
  if (pos < text.size() && text[pos] == '@') {
    const size_t close = text.find('@', pos + 1);
    // The second test refuses "@@", an identifier with nothing in it.
    if (close == std::string_view::npos || close == pos + 1)
      return Bad("identifiant @...@ mal fermé");
    // Both "@" are kept, so the identifier compares directly with a pointer such as "@F1@".
    r.line.xref = text.substr(pos, close + 1 - pos);
    pos = close + 1;
    if (pos == text.size() || !IsBlank(text[pos]))
      return Bad("pas d'étiquette après l'identifiant");
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
  }
  const size_t tag_start = pos;
  while (pos < text.size() && !IsBlank(text[pos])) {
    if (!IsTagChar(text[pos])) return Bad("étiquette illisible");
    ++pos;
  }
  if (pos == tag_start) return Bad("pas d'étiquette");
  r.line.tag = text.substr(tag_start, pos - tag_start);
  // Skips exactly one delimiter: further blanks belong to the value, and matter when a CONC line
  // is joined to the text before it.
  if (pos < text.size()) r.line.value = text.substr(pos + 1);
  return r;
}

std::string_view NextPhysicalLine(std::string_view text, size_t& pos) {
  const size_t start = pos;
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
  const std::string_view line = text.substr(start, pos - start);
  // CR is tested before LF so that CR LF ends one line; LF CR would end two, the second of them
  // empty.
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return line;
}

std::string UnescapeAt(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  AppendUnescapedAt(out, value);
  return out;
}

void AppendUnescapedAt(std::string& out, std::string_view value) {
  for (size_t i = 0; i < value.size(); ++i) {
    out.push_back(value[i]);
    // Pairs are taken from the left: "@@@" gives "@@", and a single "@" stays as it is.
    if (value[i] == '@' && i + 1 < value.size() && value[i + 1] == '@') ++i;
  }
}

std::string_view Trimmed(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// Only `tag` is raised to capitals, so `wanted` must be given in capitals: "name" matches "NAME",
// but not the other way round.
bool TagIs(std::string_view tag, std::string_view wanted) {
  if (tag.size() != wanted.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    char a = tag[i];
    if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 32);
    if (a != wanted[i]) return false;
  }
  return true;
}
