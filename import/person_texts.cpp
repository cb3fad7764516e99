/*
 * Builds French phrases for dates, places and events from parsed dates and raw place texts.
 * EventText joins a verb to what DatePhrase and PlacePhrase return, and an empty string from
 * either means there is nothing to say, so its leading space is left out too. Places go through
 * CleanPlace first, which lets TownOf take whatever stands before the first comma.
 */
#include "import/person_texts.h"

#include <vector>

namespace {

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// Year 0 marks a date that was not filled in.
bool Known(const CalendarDate& d) {
  return d.year != 0;
}

// "le 14/02/1788", "février 1788", "1788": the form that follows a preposition.
std::string BareDate(const CalendarDate& d, bool* full) {
  *full = d.day != 0;
  if (d.day != 0) return "le " + DateText(d);
  if (d.month != 0) return std::string(FrenchMonthName(d.month)) + " " + std::to_string(d.year);
  return std::to_string(d.year);
}

}  // namespace

std::string DatePhrase(const DateReading& date) {
  if (!date.understood || date.kind == DateKind::kNone || !Known(date.first)) return "";
  bool full = false;
  const std::string first = BareDate(date.first, &full);
  switch (date.kind) {
    case DateKind::kExact:
      // A full date already begins with "le"; a month or a year alone needs "en", as in "en
      // février 1788".
      return full ? first : "en " + first;
    case DateKind::kAbout:
      return "vers " + first;
    case DateKind::kBefore:
      return "avant " + first;
    case DateKind::kAfter:
      return "après " + first;
    case DateKind::kBetween: {
      // A range without a usable end is told by its start alone.
      if (!Known(date.second)) return "après " + first;
      const std::string second = BareDate(date.second, &full);
      return "entre " + first + " et " + second;
    }
    case DateKind::kNone:
      break;
  }
  return "";
}

std::string CleanPlace(const std::string& place) {
  std::string out;
  size_t start = 0;
  // The bound includes the size itself so that the last part, which no comma ends, goes through
  // the same steps; start then becomes size + 1 and the loop stops.
  while (start <= place.size()) {
    size_t comma = place.find(',', start);
    if (comma == std::string::npos) comma = place.size();
    const std::string part = Trim(place.substr(start, comma - start));
    if (!part.empty()) {
      if (!out.empty()) out += ", ";
      out += part;
    }
    start = comma + 1;
  }
  return out;
}

std::string TownOf(const std::string& place) {
  const std::string clean = CleanPlace(place);
  return clean.substr(0, clean.find(','));
}

std::string PlacePhrase(const std::string& place) {
  const std::string clean = TownOf(place);
  if (clean.empty()) return "";
  // The space in the prefix matters: "Le Havre" becomes "au Havre", while "Lens" and "Les Andelys"
  // do not match here.
  if (clean.rfind("Le ", 0) == 0) return "au " + clean.substr(3);
  if (clean.rfind("Les ", 0) == 0) return "aux " + clean.substr(4);
  return "à " + clean;
}

std::string EventText(const char* verb, bool female, const DateReading& date,
                      const std::string& place, bool verb_alone) {
  const std::string when = DatePhrase(date);
  const std::string where = PlacePhrase(place);
  if (when.empty() && where.empty() && !verb_alone) return "";
  std::string text = verb;
  if (female) text += "e";
  if (!when.empty()) text += " " + when;
  if (!where.empty()) text += " " + where;
  return text;
}

std::string CutAtWord(const std::string& text, size_t width, bool* cut) {
  *cut = text.size() > width;
  if (!*cut) return text;
  // The longest prefix that ends at a word's end: before a space or a comma.
  size_t end = 0;
  // Reading text[width] is valid because the text is longer than width, and it lets a word that
  // ends exactly at the limit stay whole.
  for (size_t i = 1; i <= width; ++i)
    if (text[i] == ' ' || text[i] == ',') end = i;
  // For "Jean Dupont" at width 6 the break is at 4, not below 3, and gives "Jean"; a break under
  // half the width is given up for a cut at the full width.
  if (end < width / 2) end = width;
  std::string s = text.substr(0, end);
  while (!s.empty() && (s.back() == ' ' || s.back() == ',')) s.pop_back();
  return s;
}
