// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/page_frame.h"

#include "site/html_escape.h"

namespace {

std::string LetterLabel(char letter) {
  return letter == 0 ? std::string("Autres") : std::string(1, static_cast<char>(letter - 32));
}

std::string NavItem(const std::string& from, const std::string& to, const std::string& label,
                    const std::string& aria_label = "") {
  std::string html = "<li><a href=\"" + Href(from, to) + "\"";
  if (!aria_label.empty()) html += " aria-label=\"" + aria_label + "\"";
  if (from == to) html += " aria-current=\"page\"";
  return html + ">" + label + "</a></li>\n";
}

// The two navigations: the site's menu and the letters of the index of names.
std::string NavigationOf(const TreeSite& site, const std::string& at) {
  std::string html = "<nav aria-label=\"Menu du site\">\n<ul class=\"menu\">\n";
  html += NavItem(at, "index.html", "Accueil");
  html += NavItem(at, "lieux.html", "Lieux");
  html += NavItem(at, "ascendance.html", "Ascendance");
  html += NavItem(at, "descendance.html", "Descendance");
  html += NavItem(at, "statistiques.html", "Statistiques");
  html += NavItem(at, "recherche.html", "Recherche");
  html += "</ul>\n</nav>\n<nav aria-label=\"Index des noms\">\n<ul class=\"lettres\">\n";
  for (const LetterIndex& letter : site.letters)
    html += NavItem(at, letter.page, LetterLabel(letter.letter),
                    letter.letter == 0 ? "Autres noms" : "Noms en " + LetterLabel(letter.letter));
  return html + "</ul>\n</nav>\n";
}

bool IsNavigationTarget(const TreeSite& site, const std::string& at) {
  for (const char* page : {"index.html", "lieux.html", "ascendance.html", "descendance.html",
                           "statistiques.html", "recherche.html"})
    if (at == page) return true;
  for (const LetterIndex& letter : site.letters)
    if (at == letter.page) return true;
  return false;
}

// A page that the navigation names marks itself in it; any other page of a folder shows the
// folder's navigation, made once. An entry of the cache never changes once made, and stays where
// it is while others are added.
const std::string& Navigation(const TreeSite& site, const std::string& at, std::string& own) {
  if (IsNavigationTarget(site, at)) return own = NavigationOf(site, at);
  const std::string folder = at.substr(0, at.rfind('/') + 1);
  NavigationCache& cache = *site.navigation;
  {
    const std::lock_guard<std::mutex> hold(cache.mutex);
    const auto it = cache.by_folder.find(folder);
    if (it != cache.by_folder.end()) return it->second;
  }
  std::string made = NavigationOf(site, folder + "page.html");
  const std::lock_guard<std::mutex> hold(cache.mutex);
  return cache.by_folder.try_emplace(folder, std::move(made)).first->second;
}

}  // namespace

std::string Href(const std::string& from, const std::string& to) {
  // The folders both lie in are left out.
  size_t common = 0;
  for (size_t i = 0; i < from.size() && i < to.size() && from[i] == to[i]; ++i)
    if (from[i] == '/') common = i + 1;
  std::string up;
  for (size_t i = common; i < from.size(); ++i)
    if (from[i] == '/') up += "../";
  return up + to.substr(common);
}

std::string CountOf(long n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n >= 2 ? plural : singular);
}

std::string PercentText(long per_mille, bool some) {
  const char* const kSpace = "\u00A0";  // French sets a space before the sign, one that holds
  if (per_mille == 0 && some) return std::string("moins de 0,1") + kSpace + "%";
  std::string text = std::to_string(per_mille / 10);
  if (per_mille % 10 != 0) text += "," + std::to_string(per_mille % 10);
  return text + kSpace + "%";
}

std::string FramedPage(const TreeSite& site, const PageFrame& frame, const std::string& main_html) {
  const std::string& at = frame.path;
  const std::string site_title = EscapeHtml(site.title);
  const std::string title =
      frame.title.empty() ? site_title : EscapeHtml(frame.title) + " – " + site_title;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"generator\" content=\"gedcom-site\">\n"
      "<meta name=\"robots\" content=\"noarchive\">\n<title>" +
      title + "</title>\n<link rel=\"stylesheet\" href=\"" + Href(at, "style.css") +
      "\">\n<script src=\"" + Href(at, "recherche.js") +
      "\" defer></script>\n</head>\n<body>\n<a class=\"sauter\" href=\"#contenu\">Aller au "
      "contenu</a>\n<header>\n<p class=\"site\"><a href=\"" +
      Href(at, "index.html") + "\">" + site_title +
      "</a></p>\n"
      // Without script the box leads to the search page, which offers the index of names.
      "<form class=\"recherche\" role=\"search\" action=\"" +
      Href(at, "recherche.html") +
      "\">\n<label for=\"recherche-nom\">Rechercher une personne</label>\n"
      "<input type=\"search\" id=\"recherche-nom\" name=\"q\" autocomplete=\"off\" "
      "aria-controls=\"recherche-resultats\">\n<button type=\"submit\">Chercher</button>\n"
      "<div id=\"recherche-resultats\" class=\"resultats\" hidden></div>\n</form>\n</header>\n";
  std::string own;
  html += Navigation(site, at, own);
  html += "<main id=\"contenu\">\n" + main_html + "</main>\n";
  html += site.show_all ? "<footer>\n<p>Toutes les personnes sont montrées en entier. "
                        : "<footer>\n<p>Les personnes qui peuvent être vivantes, et celles dont "
                          "la fiche est confidentielle, ne sont montrées que par leur nom. ";
  html += "Pages créées par gedcom-site.</p>\n</footer>\n</body>\n</html>\n";
  return html;
}
