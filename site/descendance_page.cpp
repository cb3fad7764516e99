// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/descendance_page.h"

#include <algorithm>
#include <set>

#include "site/kinship.h"
#include "site/page_frame.h"
#include "site/person_link.h"

const char kDescendancePage[] = "descendance.html";

namespace {

// Entries carry the classes g1 to g12, so generation 15 gets g12 as well.
constexpr int kDeepestIndent = 12;  // generations further down are not indented more

std::string SpouseWord(char sex) {
  return sex == 'F' ? "épouse" : sex == 'M' ? "époux" : "conjoint";
}

std::string Spouses(const TreeSite& site, int person, const std::string& path) {
  // Being empty is what tells the first spouse, who opens the span, from the next ones, who follow
  // a semicolon; without a spouse no span is written.
  std::string html;
  for (int spouse : SpousesOf(*site.tree, person))
    html += (html.empty() ? " <span class=\"conjoints\">— " : " ; ") +
            SpouseWord(site.tree->persons[spouse].sex) + " : " + PersonLink(site, spouse, path);
  return html.empty() ? "" : html + "</span>";
}

std::string Pager(int part, int parts) {
  // A single page needs no pager.
  if (parts < 2) return "";
  const std::string path = DescendancePagePath(part);
  std::string html = "<nav aria-label=\"Pages de la descendance\">\n<ul class=\"pages\">\n";
  for (int k = 0; k < parts; ++k)
    html += "<li><a href=\"" + Href(path, DescendancePagePath(k)) + "\"" +
            (k == part ? " aria-current=\"page\"" : "") + ">" + std::to_string(k + 1) +
            "</a></li>\n";
  return html + "</ul>\n</nav>\n";
}

std::string Introduction(const TreeSite& site, const Descendance& d, const std::string& path) {
  // A set, because a descendant with two numbers has two entries but is one person.
  std::set<int> persons;
  int generations = 0;
  for (const DescendantEntry& e : d.entries) {
    persons.insert(e.person);
    generations = std::max(generations, e.generation);
  }
  std::string html = "<p>Les descendants de " + PersonLink(site, d.top, path);
  // The top equals the root when the climb by fathers went nowhere, and the root must not be
  // called its own ancestor.
  if (d.top == site.root)
    html += ", la personne de référence (son père n'est pas connu)";
  else
    html += ", l'ancêtre le plus ancien de " + PersonLink(site, site.root, path) + " par les pères";
  // Both counts leave out the first person, who is in the set and is generation 1. Entries 1, 1.1,
  // 1.2, 1.1.1 and a repeat 1.2.1 make 4 persons, so 3 descendants over 2 generations.
  html +=
      ", numérotés selon d'Aboville : il porte le 1, ses enfants le 1.1, le 1.2, … dans "
      "l'ordre des naissances, leurs enfants le 1.1.1, le 1.1.2, … Un descendant qui "
      "descend de lui par deux lignes (des cousins mariés) figure sous ses deux numéros ; "
      "sa descendance n'est donnée qu'au premier.</p>\n<p class=\"compte\">" +
      CountOf(static_cast<long>(persons.size()) - 1, "descendant", "descendants") + " sur " +
      CountOf(generations - 1, "génération", "générations") + ".</p>\n";
  return html;
}

}  // namespace

int DescendancePageCount(const Descendance& d) {
  // Division rounded up: one entry more than a full page makes two pages. An empty list still has
  // one page, which says that there is nothing to show.
  return std::max<int>(
      1, static_cast<int>((d.entries.size() + kDescendantsPerPage - 1) / kDescendantsPerPage));
}

std::string DescendancePagePath(int part) {
  // Parts count from 0 but pages from 1, so part 1 is "descendance/page-2.html". Later pages lie
  // in a subfolder, so links between them must go through Href with the path of the page they
  // stand on.
  return part == 0 ? std::string(kDescendancePage)
                   : "descendance/page-" + std::to_string(part + 1) + ".html";
}

std::string DescendancePage(const TreeSite& site, const Descendance& d, int part) {
  const std::string path = DescendancePagePath(part);
  const std::string title = "Descendance";
  // Must come first: the code below uses d.top as a person's index.
  if (d.top < 0)
    return FramedPage(site, PageFrame{path, title},
                      "<h1>Descendance</h1>\n<p>L'arbre n'a pas de personne de référence (la "
                      "personne numéro 1) : il n'y a pas de descendance à montrer.</p>\n");
  const int parts = DescendancePageCount(d);
  std::string html = "<h1>Descendance de <bdi>" + NameHtml(site, d.top) + "</bdi>" +
                     (part == 0 ? "" : " (page " + std::to_string(part + 1) + ")") + "</h1>\n";
  if (part == 0) html += Introduction(site, d, path);
  const std::string pager = Pager(part, parts);
  html += pager + "<ul class=\"aboville\">\n";
  // Entries are cut into pages by index alone, so a page may begin in the middle of a family. The
  // link to a first entry further down relies on this same division.
  const size_t first = static_cast<size_t>(part) * kDescendantsPerPage;
  const size_t last = std::min(d.entries.size(), first + kDescendantsPerPage);
  for (size_t i = first; i < last; ++i) {
    const DescendantEntry& e = d.entries[i];
    // Takes the index in the whole list, not the one on the page, so numbers run on from page to
    // page.
    const std::string number = DabovilleNumber(d, static_cast<int>(i));
    // The id is the anchor that repeats link to as "#d" plus the number; the two forms must change
    // together.
    html += "<li id=\"d" + number + "\" class=\"g" +
            std::to_string(std::min(e.generation, kDeepestIndent)) +
            (e.first >= 0 ? " implexe" : "") + "\"><span class=\"numero\">" + number + "</span> " +
            PersonLink(site, e.person, path);
    if (e.first >= 0) {
      const std::string first_number = DabovilleNumber(d, e.first);
      // Finds the page that holds the first entry. With 10 entries a page, entry 25 would be in
      // part 2. On the current page the link is the bare fragment.
      const int first_part = static_cast<int>(static_cast<size_t>(e.first) / kDescendantsPerPage);
      html += " <span class=\"renvoi\">— déjà cité : voir le <a href=\"" +
              (first_part == part ? "" : Href(path, DescendancePagePath(first_part))) + "#d" +
              first_number + "\">n° " + first_number + "</a></span>";
    } else {
      // Spouses are given at the first entry; a repeat has the link to it instead.
      html += Spouses(site, e.person, path);
    }
    html += "</li>\n";
  }
  html += "</ul>\n" + pager;
  return FramedPage(site, PageFrame{path, title}, html);
}
