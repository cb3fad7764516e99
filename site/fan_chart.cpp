// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/fan_chart.h"

#include <cmath>

#include "site/ascendance.h"
#include "site/html_escape.h"
#include "site/page_frame.h"
#include "site/person_link.h"
#include "site/svg_number.h"

namespace {

// The viewBox is 1000 by 510 and the outermost radius 495, so the half disc runs from x = 5 to x =
// 995 with its flat side at y = 500.
constexpr double kCentreX = 500, kCentreY = 500;
constexpr double kPi = 3.14159265358979323846;
// The outer radius of each generation's ring (1: the root's half disc).
constexpr double kRadius[kFanGenerations + 1] = {0, 70, 145, 220, 295, 370, 435, 495};
// Characters that fit on a line of a sector, by generation.
constexpr size_t kLineChars[kFanGenerations + 1] = {0, 16, 18, 16, 12, 12, 11, 11};

// A point at `angle` degrees (0 to the right, 90 up) and `radius` from the centre.
std::string Point(double angle, double radius) {
  // The cosine and sine take radians. The sine is subtracted because y grows downwards in SVG,
  // while angles here grow upwards.
  const double a = angle * kPi / 180;
  return SvgNumber(kCentreX + radius * std::cos(a)) + "," +
         SvgNumber(kCentreY - radius * std::sin(a));
}

// The outline of generation g's sector k (from the left).
std::string SectorPath(int g, int k) {
  // The inner edge is the previous ring's outer radius, so neighbouring rings touch without a gap.
  const double outer = kRadius[g], inner = kRadius[g - 1];
  if (g == 1)
    return "M" + Point(180, outer) + " A" + SvgNumber(outer) + "," + SvgNumber(outer) + " 0 0 1 " +
           Point(0, outer) + " Z";
  // Generation g shares 180 degrees among 2^(g-1) sectors, starting at the left. For g = 3 and k =
  // 1 the span is 45, so the sector goes from 135 down to 90 degrees.
  const double span = 180.0 / (1 << (g - 1));
  const double from = 180 - k * span, to = from - span;
  // The outer arc runs clockwise (sweep flag 1) and the inner one comes back the other way (sweep
  // flag 0); with equal flags one of the edges would bulge the wrong way.
  return "M" + Point(from, outer) + " A" + SvgNumber(outer) + "," + SvgNumber(outer) + " 0 0 1 " +
         Point(to, outer) + " L" + Point(to, inner) + " A" + SvgNumber(inner) + "," +
         SvgNumber(inner) + " 0 0 0 " + Point(from, inner) + " Z";
}

// One line of text at `angle` and `radius`, turned along the ring (tangent) or along the
// radius, moved `offset` across its own line.
std::string TextLine(const std::string& text, double angle, double radius, bool radial,
                     double offset) {
  const double a = angle * kPi / 180;
  const double x = kCentreX + radius * std::cos(a), y = kCentreY - radius * std::sin(a);
  // A positive rotation is clockwise. Along the ring, text at 90 degrees stays level and text at
  // 45 turns by 45. Along the radius, the left half reads towards the centre (150 gives 30) and
  // the right half away from it (30 gives -30), so no text is upside down.
  const double turn = !radial ? 90 - angle : angle > 90 ? 180 - angle : -angle;
  // The offset is applied before a rotation around the unshifted point, so it moves the text
  // across its own line whatever the angle.
  return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y + offset) +
         "\" transform=\"rotate(" + SvgNumber(turn) + " " + SvgNumber(x) + " " + SvgNumber(y) +
         ")\">" + EscapeHtml(text) + "</text>";
}

std::string FirstWord(const std::string& words) {
  const size_t start = words.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // Without a later space, find gives npos and substr stops at the end of the text.
  return words.substr(start, words.find(' ', start) - start);
}

// Takes the first byte and the UTF-8 continuation bytes (10xxxxxx) after it, so "É" stays whole;
// an empty text gives an empty result.
std::string FirstLetter(const std::string& text) {
  size_t end = 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(0, end);
}

// The two lines of a sector: given name and surname, or the shown name alone.
void NameLines(const TreeSite& site, int person, std::string* given, std::string* surname) {
  // Looks at the first recorded name alone; without a surname there, the whole shown name takes
  // the surname line and the given line stays empty.
  const tree::Person& p = site.tree->persons[person];
  if (!p.names.empty() && !p.names.front().surname.empty()) {
    *given = FirstWord(p.names.front().given);
    *surname = p.names.front().surname;
  } else {
    *given = "";
    *surname = site.persons[person].name.empty() ? "(sans nom)" : site.persons[person].name;
  }
}

}  // namespace

std::string Shortened(const std::string& text, size_t max_chars) {
  // `cut` is the byte where character max_chars starts, leaving room for the ellipsis. With a
  // maximum of 5, "Dupont" becomes "Dupo…", while a text of exactly 5 characters is returned
  // whole.
  size_t chars = 0, cut = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == max_chars - 1) cut = i;
    if (++chars > max_chars) return text.substr(0, cut) + "…";
  }
  return text;
}

std::vector<int> FanPlaces(const TreeSite& site) {
  std::vector<int> places(1 << kFanGenerations, -1);
  if (site.root < 0) return places;
  places[1] = site.root;
  // Place n is a parent of place n / 2: the father for an even n, the mother for an odd one. Place
  // 6 is thus the father of 3, the mother of 1. Going upwards guarantees that the child's place is
  // filled first.
  for (size_t n = 2; n < places.size(); ++n)
    if (places[n / 2] >= 0)
      places[n] = AscendanceParent(*site.tree, site.ascendance, places[n / 2], n % 2);
  return places;
}

std::string FanChart(const TreeSite& site, const std::string& from) {
  if (site.root < 0) return "";
  const std::vector<int> places = FanPlaces(site);
  // Counted over all places before drawing, so that an implex ancestor is marked at the first
  // sector too.
  std::vector<int> times(site.tree->persons.size(), 0);
  for (size_t n = 1; n < places.size(); ++n)
    if (places[n] >= 0) ++times[places[n]];
  std::string svg =
      "<figure class=\"eventail-cadre\">\n<svg class=\"eventail\" viewBox=\"0 0 1000 510\" "
      "role=\"group\" aria-labelledby=\"eventail-titre\">\n<title id=\"eventail-titre\">Éventail "
      "des ancêtres de " +
      NameHtml(site, site.root) + " sur " + std::to_string(kFanGenerations) +
      " générations</title>\n";
  for (int g = 1; g <= kFanGenerations; ++g) {
    const int count = 1 << (g - 1);
    svg += "<g class=\"g" + std::to_string(g) + "\">\n";
    for (int k = 0; k < count; ++k) {
      // Generation g starts at Sosa number 2^(g-1): the four sectors of generation 3 are 4 to 7,
      // from left to right.
      const int sosa = count + k;
      const int person = places[sosa];
      // The father's side in one colour, the mother's in another.
      const std::string side = g == 1 ? "" : k < count / 2 ? " p" : " m";
      const std::string outline = "<path d=\"" + SectorPath(g, k) + "\"></path>";
      if (person < 0) {
        svg += "<path class=\"vide\" d=\"" + SectorPath(g, k) + "\"></path>\n";
        continue;
      }
      const std::string years = YearsText(site, person);
      std::string title = NameHtml(site, person) + (years.empty() ? "" : " " + years) + ", n° " +
                          std::to_string(sosa);
      if (times[person] >= 2) title += ", implexe";
      svg += "<a class=\"secteur" + side + (times[person] >= 2 ? " implexe" : "") + "\" href=\"" +
             Href(from, site.persons[person].page) + "\">\n<title>" + title + "</title>" + outline;
      std::string given, surname;
      NameLines(site, person, &given, &surname);
      const size_t max = kLineChars[g];
      if (g == 1) {
        svg += TextLine(Shortened(given, max), 90, 38, false, 0) +
               TextLine(Shortened(surname, max), 90, 18, false, 0);
      } else {
        const double span = 180.0 / count;
        // The middle of the sector, in angle and in radius: sector 0 of generation 2 is written at
        // 135 degrees and radius 107.5.
        const double angle = 180 - (k + 0.5) * span;
        const double radius = (kRadius[g] + kRadius[g - 1]) / 2;
        // Sectors narrow outwards: about 101 units wide at mid-ring in generation 4, but 65 in
        // generation 5, less than the 75 of the ring's depth, so text turns along the radius
        // there.
        const bool radial = g >= 5;
        // At about 40 units wide in generation 6 and 23 in generation 7, one line is drawn, such
        // as "J. Dupont".
        if (g >= 6) {
          const std::string line = given.empty() ? surname : FirstLetter(given) + ". " + surname;
          svg += TextLine(Shortened(line, max), angle, radius, true, 0);
        } else {
          const double gap = radial ? 6 : 8;
          svg += TextLine(Shortened(given, max), angle, radius, radial, -gap) +
                 TextLine(Shortened(surname, max), angle, radius, radial, gap);
        }
      }
      svg += "\n</a>\n";
    }
    svg += "</g>\n";
  }
  svg += "</svg>\n<figcaption>L'éventail montre " + std::to_string(kFanGenerations) +
         " générations ; chaque ancêtre y est un lien vers sa page. La liste qui suit les donne "
         "toutes, génération par génération.</figcaption>\n</figure>\n";
  return svg;
}
