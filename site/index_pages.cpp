// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/index_pages.h"

#include <algorithm>

#include "site/html_escape.h"
#include "site/page_frame.h"
#include "site/page_names.h"
#include "site/person_link.h"

namespace {

constexpr size_t kFrequentSurnames = 20;  // on the home page

// The bdi element keeps a right-to-left surname from reordering the count that follows it. The
// label for an empty surname is fixed text and needs no escaping.
std::string SurnameHtml(const SiteSurname& group) {
  return group.shown.empty() ? std::string("(sans nom)")
                             : "<bdi>" + EscapeHtml(group.shown) + "</bdi>";
}

// A first year of 0 means the group has no span, and nothing is written. The leading comma lets
// callers append the result straight after a count: 1850 and 1920 give ", 1850–1920", and 1850
// twice gives ", 1850".
std::string SpanText(const SiteSurname& group) {
  if (group.first_year == 0) return "";
  if (group.first_year == group.last_year) return ", " + std::to_string(group.first_year);
  return ", " + std::to_string(group.first_year) + "–" + std::to_string(group.last_year);
}

// `from` must be the path of the page that will hold the item, since Href takes it along with the
// target. The link opens part 0 of the bearers.
std::string SurnameItem(const SiteSurname& group, const std::string& from) {
  return "<li><a href=\"" + Href(from, SurnamePage(group.page_base, 0)) + "\">" +
         SurnameHtml(group) + "</a> <span class=\"compte\">(" +
         CountOf(static_cast<long>(group.bearers.size()), "personne", "personnes") +
         SpanText(group) + ")</span></li>\n";
}

// Letters must be in lower case: 'a' is 97, and 97 - 32 gives 65, 'A'. The value 0 marks the group
// of names under no letter.
std::string LetterHeading(char letter) {
  return letter == 0 ? std::string("Autres noms")
                     : "Noms en " + std::string(1, static_cast<char>(letter - 32));
}

std::string PrivacyParagraph(const TreeSite& site) {
  if (site.show_all)
    return "<p class=\"vivants\">Toutes les personnes sont montrées en entier, y compris celles "
           "qui peuvent être vivantes.</p>\n";
  // The two counts are added, so the total is right only if a person hidden for both reasons is
  // counted under one of them.
  const long hidden = site.name_only_living + site.name_only_restricted;
  if (hidden == 0)
    return "<p class=\"vivants\">Aucune personne n'est montrée par son seul nom : aucune ne "
           "peut être vivante.</p>\n";
  // French takes the plural from 2; as 0 has already returned, the singular here means exactly 1.
  const bool several = hidden >= 2;
  std::string html = "<p class=\"vivants\">" + std::to_string(hidden) +
                     (several ? " personnes ne sont montrées que par leur nom :"
                              : " personne n'est montrée que par son nom :") +
                     "</p>\n<ul class=\"vivants\">\n";
  const std::string years = std::to_string(kLivingYears);
  if (site.name_only_living >= 2)
    html += "<li>" + std::to_string(site.name_only_living) +
            " parce qu'elles peuvent être vivantes : aucun décès connu, et nées il y a moins de " +
            years + " ans ou sans date qui permette d'en juger ;</li>\n";
  else if (site.name_only_living == 1)
    html += "<li>1 parce qu'elle peut être vivante : aucun décès connu, et née il y a moins de " +
            years + " ans ou sans date qui permette d'en juger ;</li>\n";
  if (site.name_only_restricted != 0)
    html += "<li>" + std::to_string(site.name_only_restricted) + " parce que " +
            (site.name_only_restricted >= 2 ? "leur fiche est marquée" : "sa fiche est marquée") +
            " confidentielle dans le fichier.</li>\n";
  return html + "</ul>\n";
}

}  // namespace

// Letters without surnames get no link here, although LetterIndexPage can still build a page for
// them.
std::string LetterIndexList(const TreeSite& site, const std::string& from) {
  std::string html = "<ul class=\"index-lettres\">\n";
  for (const LetterIndex& letter : site.letters)
    if (!letter.groups.empty())
      html += "<li><a href=\"" + Href(from, letter.page) + "\">" + LetterHeading(letter.letter) +
              "</a> <span class=\"compte\">(" +
              CountOf(static_cast<long>(letter.groups.size()), "nom", "noms") + ")</span></li>\n";
  return html + "</ul>\n";
}

// Rounds up: adding kBearersPerPage - 1 before dividing makes any remainder count as a page, so
// exactly kBearersPerPage bearers take 1 page and one more takes 2. A group without bearers still
// counts one page, which keeps part 0, the target of the surname links, valid.
int SurnamePageCount(const SiteSurname& group) {
  return std::max<int>(
      1, static_cast<int>((group.bearers.size() + kBearersPerPage - 1) / kBearersPerPage));
}

std::string HomePage(const TreeSite& site) {
  const std::string path = "index.html";
  const tree::FamilyTree& tree = *site.tree;
  std::string html =
      "<h1>" + EscapeHtml(site.title) + "</h1>\n<p class=\"compte\">" +
      CountOf(static_cast<long>(tree.persons.size()), "personne", "personnes") + ", " +
      CountOf(static_cast<long>(tree.families.size()), "famille", "familles") + ".</p>\n";
  if (site.root >= 0)
    html += "<p>Personne de référence : " + PersonLink(site, site.root, path) + "</p>\n";
  html += PrivacyParagraph(site);
  // Without persons there is nothing to index, so the page ends here with a sentence in place of
  // the lists.
  if (tree.persons.empty())
    return FramedPage(site, PageFrame{path, ""}, html + "<p>Il n'y a aucune personne.</p>\n");
  html += "<section aria-labelledby=\"index\">\n<h2 id=\"index\">Index des noms</h2>\n" +
          LetterIndexList(site, path);
  // Positions are sorted rather than the groups themselves: `site` is const, and
  // LetterIndex::groups refers to surnames by their position in site.groups.
  std::vector<int> frequent(site.groups.size());
  for (size_t g = 0; g < frequent.size(); ++g) frequent[g] = static_cast<int>(g);
  // Being stable, the sort leaves surnames with equal counts in the order of site.groups.
  std::stable_sort(frequent.begin(), frequent.end(), [&](int a, int b) {
    return site.groups[a].bearers.size() > site.groups[b].bearers.size();
  });
  // The minimum matters: resizing a shorter list to 20 would pad it with zeros and list group 0
  // again.
  frequent.resize(std::min(frequent.size(), kFrequentSurnames));
  html += "<h3>Les noms les plus portés</h3>\n<ul class=\"noms\">\n";
  for (int g : frequent) html += SurnameItem(site.groups[g], path);
  html += "</ul>\n</section>\n";
  return FramedPage(site, PageFrame{path, ""}, html);
}

std::string LetterIndexPage(const TreeSite& site, size_t letter) {
  const LetterIndex& index = site.letters[letter];
  std::string html = "<h1>" + LetterHeading(index.letter) + "</h1>\n";
  if (index.groups.empty()) {
    html += index.letter == 0 ? "<p>Aucun autre nom.</p>\n"
                              : "<p>Aucun nom ne commence par cette lettre.</p>\n";
  } else {
    html += "<ul class=\"noms\">\n";
    for (int g : index.groups) html += SurnameItem(site.groups[g], index.page);
    html += "</ul>\n";
  }
  return FramedPage(site, PageFrame{index.page, LetterHeading(index.letter)}, html);
}

// `part` counts from 0 and should be below SurnamePageCount(group); a larger one would give a page
// with an empty list.
std::string SurnamePageHtml(const TreeSite& site, size_t group_index, int part) {
  const SiteSurname& group = site.groups[group_index];
  const std::string path = SurnamePage(group.page_base, part);
  const int parts = SurnamePageCount(group);
  std::string html = "<h1>" + SurnameHtml(group) + "</h1>\n<p class=\"compte\">" +
                     CountOf(static_cast<long>(group.bearers.size()), "personne", "personnes") +
                     SpanText(group) + ". <a href=\"" + Href(path, LetterPage(group.letter)) +
                     "\">" + LetterHeading(group.letter) + "</a></p>\n";
  // Built once and placed both above and below the list; it stays empty when one page holds all
  // the bearers.
  std::string pager;
  if (parts > 1) {
    pager = "<nav aria-label=\"Pages de ce nom\">\n<ul class=\"pages\">\n";
    for (int k = 0; k < parts; ++k) {
      const std::string page = SurnamePage(group.page_base, k);
      pager += "<li><a href=\"" + Href(path, page) + "\"" +
               (k == part ? " aria-current=\"page\"" : "") + ">" + std::to_string(k + 1) +
               "</a></li>\n";
    }
    pager += "</ul>\n</nav>\n";
  }
  html += pager + "<ul class=\"porteurs\">\n";
  // Part 1 starts at bearer kBearersPerPage, just after the last one of part 0. The end is cut at
  // the number of bearers, so a partly filled last page stays within the vector.
  const size_t first = static_cast<size_t>(part) * kBearersPerPage;
  const size_t last = std::min(group.bearers.size(), first + kBearersPerPage);
  for (size_t k = first; k < last; ++k)
    html += "<li>" + PersonLink(site, group.bearers[k], path) + "</li>\n";
  html += "</ul>\n" + pager;
  const std::string title = group.shown.empty() ? "(sans nom)" : group.shown;
  return FramedPage(site, PageFrame{path, title}, html);
}
