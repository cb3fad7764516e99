// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/statistics_page.h"

#include <algorithm>
#include <cmath>

#include "site/ascendance_page.h"
#include "site/bar_chart.h"
#include "site/html_escape.h"
#include "site/page_frame.h"
#include "site/page_names.h"
#include "site/person_link.h"

// Also handed to Href and PersonLink as the page that the links start from.
const char kStatisticsPage[] = "statistiques.html";

namespace {

// The id serves twice, on the heading and in aria-labelledby, so that the section takes its
// heading as accessible name; it must therefore be unique on the page. The heading and body go in
// as they are, so callers pass finished HTML.
std::string Section(const std::string& id, const std::string& heading, const std::string& body) {
  return "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" + heading + "</h2>\n" +
         body + "</section>\n";
}

// The labels are literals and the values numbers, so nothing here needs escaping. The closing
// paragraph tells readers why the counts do not all cover the same persons.
std::string Counts(const SiteStatistics& s) {
  const auto item = [](const char* label, long n) {
    return "<dt>" + std::string(label) + "</dt><dd>" + std::to_string(n) + "</dd>\n";
  };
  return "<dl class=\"chiffres\">\n" + item("Personnes", s.persons) + item("Familles", s.families) +
         item("Noms de famille", s.surnames) + item("Lieux", s.places) +
         item("Événements", s.events) + item("Sources", s.sources) +
         "</dl>\n<p class=\"explication\">Les événements et les lieux sont ceux des personnes "
         "montrées en "
         "entier ; les personnes montrées par leur seul nom ne comptent que dans le nombre de "
         "personnes et dans les noms.</p>\n";
}

// One loop fills the chart's columns and the table's rows from the same entries, so the two cannot
// disagree.
std::string Decades(const SiteStatistics& s) {
  if (s.decades.empty()) return "<p>Aucune date de naissance ni de décès n'est montrée.</p>\n";
  std::vector<ChartColumn> columns;
  long most = 0;
  std::string rows;
  for (const DecadeCount& d : s.decades) {
    const std::string decade = std::to_string(d.decade);
    // Births come first and deaths second, in the values and in the texts alike, matching the
    // order of the two series given to BarChart below. A change to one order must be made in all
    // three places.
    columns.push_back(
        ChartColumn{decade,
                    {static_cast<double>(d.births), static_cast<double>(d.deaths)},
                    {"Années " + decade + " : " + CountOf(d.births, "naissance", "naissances"),
                     "Années " + decade + " : " + CountOf(d.deaths, "décès", "décès")}});
    // The highest single bar, not the sum of a decade: 12 births and 7 deaths count as 12. It
    // becomes the chart's maximum.
    most = std::max({most, d.births, d.deaths});
    // A decade is stored by its first year, so 1850 is written "1850–1859".
    rows += "<tr><th scope=\"row\">" + decade + "–" + std::to_string(d.decade + 9) + "</th><td>" +
            std::to_string(d.births) + "</td><td>" + std::to_string(d.deaths) + "</td></tr>\n";
  }
  return "<div class=\"graphique-cadre\">\n" +
         BarChart("graphique-decennies", "Naissances et décès par décennie",
                  {{"naissances", "b0"}, {"décès", "b1"}}, columns, static_cast<double>(most), "") +
         "</div>\n<table class=\"chiffres-table\">\n<caption>Naissances et décès par "
         "décennie</caption>\n<thead><tr><th scope=\"col\">Décennie</th><th "
         "scope=\"col\">Naissances</th><th scope=\"col\">Décès</th></tr></thead>\n<tbody>\n" +
         rows + "</tbody>\n</table>\n";
}

// Serves surnames and given names alike. An empty list gives no table at all, not even its
// caption, so a list of men's names can stand without one for women.
std::string NameTable(const std::string& caption, const std::vector<NameCount>& names,
                      const TreeSite& site) {
  if (names.empty()) return "";
  std::string html = "<table class=\"chiffres-table\">\n<caption>" + caption +
                     "</caption>\n<thead><tr><th scope=\"col\">Nom</th><th "
                     "scope=\"col\">Personnes</th></tr></thead>\n<tbody>\n";
  for (const NameCount& n : names) {
    // The bdi element isolates the name's writing direction, so that a right-to-left name does not
    // disturb the text around it.
    std::string name = "<bdi>" + EscapeHtml(n.name) + "</bdi>";
    // Only surnames carry a group; given names keep the default -1 and stay plain text. The group
    // indexes site.groups, so the names must have been worked out from this same site.
    if (n.group >= 0)
      name = "<a href=\"" + Href(kStatisticsPage, SurnamePage(site.groups[n.group].page_base, 0)) +
             "\">" + name + "</a>";
    html +=
        "<tr><td class=\"nom\">" + name + "</td><td>" + std::to_string(n.count) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

std::string Lifespans(const SiteStatistics& s) {
  if (s.lifespans.empty()) return "<p>Aucun âge au décès ne peut être calculé.</p>\n";
  std::string html =
      "<table class=\"chiffres-table\">\n<caption>Durée de vie moyenne par siècle de "
      "naissance</caption>\n<thead><tr><th scope=\"col\">Nés entre</th><th "
      "scope=\"col\">Durée moyenne</th><th scope=\"col\">Personnes</th></tr></thead>\n<tbody>\n";
  for (const CenturyLifespan& c : s.lifespans) {
    // Rounded before CountOf, so that the singular or plural agrees with the number shown. Halves
    // go up: 62.5 gives 63.
    const long years = std::lround(c.average_years);
    // The century is stored by its first year: 1700 is shown as "1700 et 1799" under the heading
    // "Nés entre".
    html += "<tr><th scope=\"row\">" + std::to_string(c.century) + " et " +
            std::to_string(c.century + 99) + "</th><td>" + CountOf(years, "an", "ans") +
            "</td><td>" + std::to_string(c.persons) + "</td></tr>\n";
  }
  return html + "</tbody>\n</table>\n";
}

// The ordered list numbers the ranks by position, so it relies on ComputeStatistics having put the
// longest life first.
std::string Oldest(const TreeSite& site, const SiteStatistics& s) {
  if (s.oldest.empty()) return "<p>Aucun âge au décès ne peut être calculé.</p>\n";
  std::string html = "<ol class=\"doyens\">\n";
  // The participle agrees with the sex: "morte" for F, "mort" for every other value, an unknown
  // sex included.
  for (const OldestPerson& o : s.oldest)
    html += "<li>" + PersonLink(site, o.person, kStatisticsPage) + ", mort" +
            (site.tree->persons[o.person].sex == 'F' ? "e" : "") + " " + AgeText(o.age) + "</li>\n";
  return html + "</ol>\n";
}

// Without generations there is no root person to link to, so the function returns before it uses
// site.root.
std::string Completeness(const TreeSite& site) {
  const Ascendance& a = site.ascendance;
  if (a.generations.empty()) return "<p>L'arbre n'a pas de personne de référence.</p>\n";
  std::vector<ChartColumn> columns;
  std::string rows;
  // The limit holds for the table as well as the chart, since both are filled in this loop.
  for (size_t i = 0; i < a.generations.size() && i < kCompletenessChartGenerations; ++i) {
    const AncestorGeneration& g = a.generations[i];
    // Counting in thousandths keeps one decimal: 437 becomes a column of 43.7 on the scale of 100.
    const long per_mille = CompletenessPerMille(g);
    // Thousandths are too coarse for a single known place in a large generation, so whether any
    // place is known is passed beside the share. The number of places is held as text, hence the
    // comparison with "0".
    const std::string percent = PercentText(per_mille, g.places_known != "0");
    columns.push_back(ChartColumn{std::to_string(g.number),
                                  {per_mille / 10.0},
                                  {"Génération " + std::to_string(g.number) + " : " + percent}});
    rows += "<tr><th scope=\"row\">" + std::to_string(g.number) + "</th><td>" + percent +
            "</td><td>" + g.places_known + "</td></tr>\n";
  }
  // The chart's maximum is fixed at 100 and not taken from the data as in Decades, so that column
  // heights show the share of a complete generation. The no-break space in the unit keeps the
  // number and its percent sign on one line.
  return "<p>La part des places connues de chaque génération des ancêtres de " +
         PersonLink(site, site.root, kStatisticsPage) + " (voir l'<a href=\"" +
         Href(kStatisticsPage, kAscendancePage) + "\">ascendance</a>).</p>\n" +
         "<div class=\"graphique-cadre\">\n" +
         BarChart("graphique-completude", "Complétude de l'ascendance par génération",
                  {{"places connues", "b0"}}, columns, 100, "\u00A0%") +
         "</div>\n<table class=\"chiffres-table\">\n<caption>Complétude par "
         "génération</caption>\n<thead><tr><th scope=\"col\">Génération</th><th "
         "scope=\"col\">Part connue</th><th scope=\"col\">Places connues</th></tr></thead>\n"
         "<tbody>\n" +
         rows + "</tbody>\n</table>\n";
}

}  // namespace

// The figures must come from this same site, because the surnames and the oldest persons are held
// as indexes into it. The figures are only laid out here; the completeness alone is read from the
// site itself, not from `s`. FramedPage receives the finished sections as the page's body.
std::string StatisticsPage(const TreeSite& site, const SiteStatistics& s) {
  std::string html = "<h1>Statistiques</h1>\n";
  html += Section("chiffres", "L'arbre en chiffres", Counts(s));
  html += Section("decennies", "Naissances et décès par décennie", Decades(s));
  html += Section("noms", "Les noms les plus portés",
                  NameTable("Noms de famille", s.surnames_top, site));
  html += Section("prenoms", "Les prénoms les plus donnés",
                  NameTable("Prénoms des hommes", s.given_men, site) +
                      NameTable("Prénoms des femmes", s.given_women, site));
  html += Section("durees", "Durée de vie", Lifespans(s));
  html += Section("doyens", "Les doyens", Oldest(site, s));
  html += Section("completude", "Complétude de l'ascendance", Completeness(site));
  return FramedPage(site, PageFrame{kStatisticsPage, "Statistiques"}, html);
}
