// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/ascendance_page.h"

#include "site/decimal_number.h"
#include "site/fan_chart.h"
#include "site/html_escape.h"
#include "site/page_frame.h"
#include "site/person_link.h"

const char kAscendancePage[] = "ascendance.html";

namespace {

// The town of an event: the first part of its place that is not empty.
std::string TownOf(const tree::FamilyTree& tree, const tree::Event* event) {
  if (event == nullptr || event->place < 0) return "";
  for (const std::string& part : tree.places[event->place].parts)
    if (!part.empty()) return part;
  return "";
}

// A person shown by name only gives no places, so that check comes before any event is read. The
// bdi elements keep a town name in a right-to-left script from reordering the French text around
// it.
std::string PlacesText(const TreeSite& site, int person) {
  if (site.privacy[person].name_only) return "";
  const std::string born = TownOf(*site.tree, site.persons[person].birth);
  const std::string died = TownOf(*site.tree, site.persons[person].death);
  std::string text;
  if (!born.empty()) text += "naissance : <bdi>" + EscapeHtml(born) + "</bdi>";
  if (!died.empty())
    text +=
        (text.empty() ? "" : " ; ") + std::string("décès : <bdi>") + EscapeHtml(died) + "</bdi>";
  return text.empty() ? "" : " <span class=\"lieux\">— " + text + "</span>";
}

std::string GenerationHeading(const AncestorGeneration& g) {
  const std::string word = GenerationWord(g.number);
  return "Génération " + std::to_string(g.number) + (word.empty() ? "" : " : " + word);
}

// Builds the line under a generation's heading, such as "3 places connues sur 4" with the share.
// French uses the singular for 0 as well as 1, and the number is compared as text because it is a
// decimal string.
std::string KnownText(const AncestorGeneration& g, const std::string& places) {
  // Thousandths alone cannot tell none from very few: 1 known place of the 4096 in generation 13
  // is about a quarter of one thousandth.
  const bool some = g.places_known != "0";
  return g.places_known +
         (g.places_known == "1" || g.places_known == "0" ? " place connue" : " places connues") +
         " sur " + places + " (" + PercentText(CompletenessPerMille(g), some) + "), " +
         CountOf(g.distinct, "personne différente", "personnes différentes");
}

// The places run parallel to a.generations, so there must be at least as many of them. The link in
// each row needs the section id that AscendancePage writes.
std::string CompletenessTable(const Ascendance& a, const std::vector<std::string>& places) {
  std::string html =
      "<table class=\"completude\">\n<caption>Complétude de l'ascendance</caption>\n<thead>"
      "<tr><th scope=\"col\">Génération</th><th scope=\"col\">Places</th><th "
      "scope=\"col\">Connues</th><th scope=\"col\">Part</th><th scope=\"col\">Personnes "
      "différentes</th></tr></thead>\n<tbody>\n";
  for (size_t i = 0; i < a.generations.size(); ++i) {
    const AncestorGeneration& g = a.generations[i];
    html += "<tr><th scope=\"row\"><a href=\"#generation-" + std::to_string(g.number) + "\">" +
            std::to_string(g.number) + "</a></th><td>" + places[i] + "</td><td>" + g.places_known +
            "</td><td>" + PercentText(CompletenessPerMille(g), g.places_known != "0") +
            "</td><td>" + std::to_string(g.distinct) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

}  // namespace

// List items take this as their id and repeats link to it, so both must be formed here. A Sosa
// number is all digits and needs no escaping.
std::string SosaAnchor(const std::string& sosa) {
  return "sosa-" + sosa;
}

// From the fifth generation on there is no word, and GenerationHeading leaves out the colon.
std::string GenerationWord(int generation) {
  switch (generation) {
    case 1:
      return "la personne de référence";
    case 2:
      return "les parents";
    case 3:
      return "les grands-parents";
    case 4:
      return "les arrière-grands-parents";
    default:
      return "";
  }
}

std::string AscendancePage(const TreeSite& site) {
  const std::string path = kAscendancePage;
  const Ascendance& a = site.ascendance;
  // Without a root the page is still made, with a sentence in place of the list; the code below
  // would look up a person with a negative index.
  if (site.root < 0)
    return FramedPage(site, PageFrame{path, "Ascendance"},
                      "<h1>Ascendance</h1>\n<p>L'arbre n'a pas de personne de référence (la "
                      "personne numéro 1) : il n'y a pas d'ascendance à montrer.</p>\n");
  std::string html = "<h1>Ascendance de <bdi>" + NameHtml(site, site.root) +
                     "</bdi></h1>\n<p>Les ancêtres de " + PersonLink(site, site.root, path) +
                     ", génération par génération, sous leur numéro Sosa : la personne de "
                     "référence porte le 1, le père d'une personne de numéro n porte le 2n et sa "
                     "mère le 2n + 1. Un ancêtre que plusieurs lignes mènent à la personne "
                     "(implexe) figure sous chacun de ses numéros ; ses ascendants ne sont "
                     "donnés qu'à son premier numéro.</p>\n" +
                     FanChart(site, path);
  std::vector<std::string> places;  // 2^(g-1), in decimal
  // Doubling a decimal string gives 1, 2, 4, 8 and so on without overflow in deep trees; the table
  // and the sections share the result.
  std::string power = "1";
  for (size_t i = 0; i < a.generations.size(); ++i) {
    places.push_back(power);
    power = DoubledPlus(power, 0);
  }
  html += CompletenessTable(a, places);
  for (size_t i = 0; i < a.generations.size(); ++i) {
    const AncestorGeneration& g = a.generations[i];
    const std::string id = "generation-" + std::to_string(g.number);
    html += "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" +
            GenerationHeading(g) + "</h2>\n<p class=\"compte\">" + KnownText(g, places[i]) +
            ".</p>\n";
    // Happens when the known places all stand above repeats: if number 6 is the same person as
    // number 2, their father is listed as 4 only, and place 12 is counted without an entry. The
    // section is closed here because continue skips the closing below.
    if (g.count == 0) {
      html +=
          "<p>Les places connues de cette génération sont celles des ascendants d'ancêtres "
          "déjà nommés sous un autre numéro (implexe).</p>\n</section>\n";
      continue;
    }
    html += "<ul class=\"sosa\">\n";
    for (size_t e = g.first_entry; e < g.first_entry + g.count; ++e) {
      const AncestorEntry& entry = a.entries[e];
      html += "<li id=\"" + SosaAnchor(entry.sosa) + "\"" +
              (entry.first >= 0 ? " class=\"implexe\"" : "") + "><span class=\"numero\">" +
              entry.sosa + "</span> " + PersonLink(site, entry.person, path);
      // A repeat points to its first number and leaves out the towns, which are given there.
      if (entry.first >= 0) {
        const std::string& first = a.entries[entry.first].sosa;
        html += " <span class=\"renvoi\">— implexe : voir le <a href=\"#" + SosaAnchor(first) +
                "\">n° " + first + "</a></span>";
      } else {
        html += PlacesText(site, entry.person);
      }
      html += "</li>\n";
    }
    html += "</ul>\n</section>\n";
  }
  return FramedPage(site, PageFrame{path, "Ascendance"}, html);
}
