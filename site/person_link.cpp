/*
 * Renders a person's name, years and link as HTML fragments for use inside pages. PersonLink joins
 * the other two, and they read site.persons, whose names, years and page paths must be filled
 * before.
 */
#include "site/person_link.h"

#include "site/html_escape.h"
#include "site/page_frame.h"

namespace {

// "é" or "ée" by the person's sex; "é(e)" when it is not known.
std::string Agreement(const TreeSite& site, int person) {
  const char sex = site.tree->persons[person].sex;
  return sex == 'F' ? "ée" : sex == 'M' ? "é" : "é(e)";
}

}  // namespace

std::string YearsText(const TreeSite& site, int person) {
  const SitePersonEntry& p = site.persons[person];
  // A year of 0 means unknown. Both years give "(1901–1975)", a birth alone "(née en 1901)" for a
  // woman, and neither gives an empty text that callers can test.
  if (p.birth_year != 0 && p.death_year != 0)
    return "(" + std::to_string(p.birth_year) + "–" + std::to_string(p.death_year) + ")";
  if (p.birth_year != 0)
    return "(n" + Agreement(site, person) + " en " + std::to_string(p.birth_year) + ")";
  if (p.death_year != 0)
    return "(décéd" + Agreement(site, person) + " en " + std::to_string(p.death_year) + ")";
  return "";
}

std::string NameHtml(const TreeSite& site, int person) {
  const std::string& name = site.persons[person].name;
  return name.empty() ? std::string("(sans nom)") : EscapeHtml(name);
}

std::string PersonLink(const TreeSite& site, int person, const std::string& from) {
  // The bdi element isolates the name's writing direction, so a right-to-left name does not
  // reorder the years after it.
  std::string html = "<a href=\"" + Href(from, site.persons[person].page) + "\"><bdi>" +
                     NameHtml(site, person) + "</bdi></a>";
  const std::string years = YearsText(site, person);
  if (!years.empty()) html += " <span class=\"annees\">" + years + "</span>";
  return html;
}
