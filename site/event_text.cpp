/*
 * Builds the HTML of a page's events, notes and sources. EventItem joins an event's value, date,
 * place, age and cause into one line, and its citations go through CitationLinks, which appends
 * them to the page's PageSources and so hands out their numbers. SourcesList writes the items
 * those numbers point to, so it has to run after the last event or name rendered with the same
 * PageSources. Labels, ages and dates are made as plain text and escaped where they enter the
 * markup.
 */
#include "site/event_text.h"

#include "site/french_dates.h"
#include "site/html_escape.h"

namespace {

struct TagName {
  const char* tag;
  const char* french;
};

// Several tags may share one French name, as CHR and BAPM do. EVEN and FACT have no row, which is
// what lets EventLabel fall through to their TYPE.
const TagName kTagNames[] = {
    {"BIRT", "Naissance"},
    {"CHR", "Baptême"},
    {"BAPM", "Baptême"},
    {"CHRA", "Baptême d'adulte"},
    {"DEAT", "Décès"},
    {"BURI", "Inhumation"},
    {"CREM", "Crémation"},
    {"MARR", "Mariage"},
    {"MARB", "Publication des bans"},
    {"MARC", "Contrat de mariage"},
    {"MARL", "Licence de mariage"},
    {"MARS", "Convention de mariage"},
    {"ENGA", "Fiançailles"},
    {"DIV", "Divorce"},
    {"DIVF", "Demande de divorce"},
    {"ANUL", "Annulation"},
    {"ADOP", "Adoption"},
    {"CONF", "Confirmation"},
    {"FCOM", "Première communion"},
    {"ORDN", "Ordination"},
    {"BARM", "Bar mitsva"},
    {"BASM", "Bat mitsva"},
    {"BLES", "Bénédiction"},
    {"CENS", "Recensement"},
    {"OCCU", "Profession"},
    {"RESI", "Résidence"},
    {"EDUC", "Études"},
    {"GRAD", "Diplôme"},
    {"RETI", "Retraite"},
    {"RELI", "Religion"},
    {"NATI", "Nationalité"},
    {"NATU", "Naturalisation"},
    {"EMIG", "Émigration"},
    {"IMMI", "Immigration"},
    {"PROB", "Succession"},
    {"WILL", "Testament"},
    {"TITL", "Titre"},
    {"DSCR", "Description"},
    {"PROP", "Biens"},
    {"CAST", "Rang social"},
    {"NCHI", "Nombre d'enfants"},
    {"NMR", "Nombre de mariages"},
    {"IDNO", "Numéro d'identité"},
    {"SSN", "Numéro de sécurité sociale"},
    {"_MILT", "Service militaire"},
    {"_MILI", "Service militaire"},
};

// The match is exact, case included; nullptr tells EventLabel that the tag has no French name.
const char* FrenchTag(const std::string& tag) {
  for (const TagName& t : kTagNames)
    if (tag == t.tag) return t.french;
  return nullptr;
}

// AGE as written, in French: "45y 3m" -> "45 ans 3 mois", "<1y" -> "moins de 1 an",
// "CHILD" -> "enfant"; anything else as it is.
std::string AgeText(const std::string& age) {
  if (age == "CHILD") return "enfant";
  if (age == "INFANT") return "nourrisson";
  if (age == "STILLBORN") return "mort-né";
  // Digits gather in `number` until a unit letter consumes them: "45y 3m" gives "45 ans" at 'y', a
  // space, then "3 mois" at 'm'.
  std::string out, number;
  for (char c : age) {
    if (c >= '0' && c <= '9') {
      number.push_back(c);
      continue;
    }
    // French keeps the singular for 0 as well as 1: "0 an", "1 an", "2 ans". "mois" is the same in
    // both.
    const bool plural = number != "1" && number != "0";
    if (c == 'y' && !number.empty()) {
      out += number + (plural ? " ans" : " an");
    } else if (c == 'm' && !number.empty()) {
      out += number + " mois";
    } else if (c == 'w' && !number.empty()) {
      out += number + (plural ? " semaines" : " semaine");
    } else if (c == 'd' && !number.empty()) {
      out += number + (plural ? " jours" : " jour");
    } else if (c == '<' && number.empty()) {
      out += "moins de ";
    } else if (c == '>' && number.empty()) {
      out += "plus de ";
    } else if (c == ' ' && number.empty()) {
      // A space is added only between two parts, so "> 5y" does not get a second one after "plus
      // de ".
      if (!out.empty() && out.back() != ' ') out.push_back(' ');
    } else {
      // One unexpected character gives up the whole translation, so a half-French age is never
      // shown.
      return age;
    }
    number.clear();
  }
  // Digits left over have no unit ("45"), so the age is returned as written.
  return number.empty() ? out : age;
}

// These fixed texts hold no markup, so SourcesList adds them unescaped; the empty result for
// another value makes AppendPart skip the part.
std::string QualityText(const std::string& quality) {
  if (quality == "0") return "fiabilité : douteuse";
  if (quality == "1") return "fiabilité : incertaine";
  if (quality == "2") return "fiabilité : indirecte";
  if (quality == "3") return "fiabilité : directe";
  return "";
}

// `part` goes in as markup: data must be escaped by the caller first. Empty parts leave no stray
// comma.
void AppendPart(std::string& html, const std::string& part) {
  if (part.empty()) return;
  if (!html.empty()) html += ", ";
  html += part;
}

}  // namespace

std::string EventLabel(const tree::Event& event) {
  const char* french = FrenchTag(event.tag);
  if (french != nullptr)
    return event.type.empty() ? french : std::string(french) + " (" + event.type + ")";
  if (!event.type.empty()) return event.type;
  return event.tag == "EVEN" || event.tag == "FACT" ? "Événement" : event.tag;
}

std::string CitationLinks(PageSources& sources, const std::vector<tree::Citation>& citations) {
  std::string html;
  for (const tree::Citation& c : citations) {
    // The list keeps pointers, not copies: the vector passed in must stay alive and unmoved until
    // SourcesList has read them.
    sources.citations.push_back(&c);
    // The size after the push is the number, counted from 1. A citation met twice is pushed twice
    // and gets two numbers.
    const std::string n = std::to_string(sources.citations.size());
    html += " <a class=\"source\" href=\"#source-" + n + "\" aria-label=\"source " + n + "\">[" +
            n + "]</a>";
  }
  return html;
}

std::string NotesHtml(const tree::FamilyTree& tree, const std::vector<int>& notes) {
  std::string html;
  // Each index must lie within tree.notes; a note without text leaves no empty <div>.
  for (int n : notes)
    if (!tree.notes[n].text.empty())
      html += "<div class=\"note\">" + EscapeHtmlLines(tree.notes[n].text) + "</div>\n";
  return html;
}

std::string EventItem(const tree::FamilyTree& tree, const tree::Event& event, PageSources& sources,
                      const std::string& after_place) {
  std::string line;
  AppendPart(line, EscapeHtml(event.value));
  AppendPart(line, EscapeHtml(FrenchDate(event.date)));
  // A negative place means the event has none.
  if (event.place >= 0) AppendPart(line, EscapeHtml(tree.places[event.place].name));
  line += after_place;
  if (!event.age.empty()) AppendPart(line, "âge : " + EscapeHtml(AgeText(event.age)));
  if (!event.cause.empty()) AppendPart(line, "cause : " + EscapeHtml(event.cause));
  if (line.empty()) line = "date inconnue";
  return "<dt>" + EscapeHtml(EventLabel(event)) + "</dt>\n<dd>" + line +
         CitationLinks(sources, event.citations) + "\n" + NotesHtml(tree, event.notes) + "</dd>\n";
}

std::string SourcesList(const tree::FamilyTree& tree, const PageSources& sources) {
  if (sources.citations.empty()) return "";
  std::string html = "<ol class=\"sources\">\n";
  for (size_t i = 0; i < sources.citations.size(); ++i) {
    const tree::Citation& c = *sources.citations[i];
    // The id has to match the href made by CitationLinks, hence i + 1 for the item at index i.
    html += "<li id=\"source-" + std::to_string(i + 1) + "\">";
    std::string line;
    if (c.source >= 0) {
      const tree::Source& s = tree.sources[c.source];
      // The abbreviation stands in for a missing title, and a fixed text for both missing, so a
      // citation with a source record always has a <cite>.
      const std::string& title = !s.title.empty() ? s.title : s.abbreviation;
      AppendPart(line,
                 "<cite>" +
                     (title.empty() ? std::string("(source sans titre)") : EscapeHtml(title)) +
                     "</cite>");
      AppendPart(line, EscapeHtml(s.author));
      AppendPart(line, EscapeHtml(s.publication));
    }
    AppendPart(line, EscapeHtml(c.page));
    AppendPart(line, QualityText(c.quality));
    // Reached with an empty line only when there is no source record and neither page nor known
    // quality.
    html += line.empty() ? "Source" : line;
    if (!c.text.empty()) html += "\n<blockquote>" + EscapeHtmlLines(c.text) + "</blockquote>";
    if (c.source >= 0) html += "\n" + NotesHtml(tree, tree.sources[c.source].notes);
    html += NotesHtml(tree, c.notes) + "</li>\n";
  }
  return html + "</ol>\n";
}
