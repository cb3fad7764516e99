// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/place_pages.h"

#include <algorithm>

#include "site/french_dates.h"
#include "site/html_escape.h"
#include "site/page_frame.h"
#include "site/person_link.h"

// The header's extern declaration, seen first, makes this name visible to other files; a const at
// this level would otherwise stay private to this one.
const char kPlacesPage[] = "lieux.html";

namespace {

struct KindWords {
  const char* label;  // in a table's cell
  const char* singular;
  const char* plural;
};
// Indexed by the value of PlaceEventKind, so the rows must keep the order of that enum, and a new
// kind needs its row here.
const KindWords kKinds[kPlaceEventKinds] = {
    {"Naissance", "naissance", "naissances"},    {"Baptême", "baptême", "baptêmes"},
    {"Mariage", "mariage", "mariages"},          {"Décès", "décès", "décès"},
    {"Inhumation", "inhumation", "inhumations"},
};

// Gives escaped HTML with its own tag, for the body of a page; where plain text is wanted,
// node.shown is used instead.
std::string PlaceName(const PlaceNode& node) {
  return "<bdi>" + (node.shown.empty() ? std::string("(sans nom)") : EscapeHtml(node.shown)) +
         "</bdi>";
}

std::string EventsCount(long n) {
  return CountOf(n, "événement", "événements");
}

// Links to the place's first page. The count takes in the places inside it, so it can be above
// zero for a place where no event is recorded directly.
std::string PlaceItem(const PlaceIndex& places, int n, const std::string& from) {
  const PlaceNode& node = places.nodes[n];
  return "<a href=\"" + Href(from, PlacePage(node, 0)) + "\">" + PlaceName(node) +
         "</a> <span class=\"compte\">(" + EventsCount(node.total) + ")</span>";
}

// Kinds without events are left out, and the rest follow the order of the enum. The counts include
// the places within, so they add up to node.total.
std::string ByKind(const PlaceNode& node) {
  std::string text;
  for (int k = 0; k < kPlaceEventKinds; ++k)
    if (node.by_kind[k] != 0)
      text += (text.empty() ? "" : ", ") +
              CountOf(node.by_kind[k], kKinds[k].singular, kKinds[k].plural);
  return text;
}

// BuildPlaceIndex sets either the person or the family and leaves the other at -1, so an event
// without a person must have a valid family.
std::string WhoHtml(const TreeSite& site, const PlaceEvent& e, const std::string& from) {
  if (e.person >= 0) return PersonLink(site, e.person, from);
  const tree::Family& family = site.tree->families[e.family];
  std::string html;
  // A partner who isn't known is passed over: the other then stands alone, without " et ".
  for (int partner : {family.husband, family.wife})
    if (partner >= 0) html += (html.empty() ? "" : " et ") + PersonLink(site, partner, from);
  return html.empty() ? "(couple inconnu)" : html;
}

// A place that fits on one page gets no pager. The links are relative to the page being written,
// so the pager is made anew for each part.
std::string Pager(const PlaceNode& node, int part) {
  const int parts = PlacePageCount(node);
  if (parts < 2) return "";
  const std::string path = PlacePage(node, part);
  std::string html = "<nav aria-label=\"Pages de ce lieu\">\n<ul class=\"pages\">\n";
  for (int k = 0; k < parts; ++k)
    html += "<li><a href=\"" + Href(path, PlacePage(node, k)) + "\"" +
            (k == part ? " aria-current=\"page\"" : "") + ">" + std::to_string(k + 1) +
            "</a></li>\n";
  return html + "</ul>\n</nav>\n";
}

}  // namespace

// Shows two levels only, the largest places and those just inside them; the deeper ones are
// reached from the places' own pages.
std::string PlacesIndexPage(const TreeSite& site, const PlaceIndex& places) {
  const std::string path = kPlacesPage;
  std::string html =
      "<h1>Lieux</h1>\n<p>Les lieux des naissances, baptêmes, mariages, décès et inhumations, "
      "du plus grand au plus petit comme le fichier les écrit (pays, région, département, "
      "commune). Seuls comptent les événements des personnes montrées en entier.</p>\n";
  // The page is still written when there are no places, so links to it hold.
  if (places.roots.empty())
    return FramedPage(site, PageFrame{path, "Lieux"}, html + "<p>Aucun lieu connu.</p>\n");
  // Counts the distinct places of the file that have a listed event, not the nodes: two spellings
  // merged into one node count as 2.
  html += "<p class=\"compte\">" + CountOf(places.places_used, "lieu", "lieux") +
          " du fichier.</p>\n<ul class=\"lieux-index\">\n";
  for (int r : places.roots) {
    html += "<li>" + PlaceItem(places, r, path);
    const std::vector<int>& children = places.nodes[r].children;
    if (!children.empty()) {
      html += "\n<ul>\n";
      for (int c : children) html += "<li>" + PlaceItem(places, c, path) + "</li>\n";
      html += "</ul>\n";
    }
    html += "</li>\n";
  }
  html += "</ul>\n";
  return FramedPage(site, PageFrame{path, "Lieux"}, html);
}

// `n` must be an index in places.nodes, and `part` must lie between 0 and PlacePageCount - 1.
std::string PlacePageHtml(const TreeSite& site, const PlaceIndex& places, int n, int part) {
  const PlaceNode& node = places.nodes[n];
  const std::string path = PlacePage(node, part);
  // Where it lies: the larger places, from the largest.
  std::vector<int> within;
  // Climbing gathers the nearest place first, so the trail is written backwards. For Rouen this
  // holds Seine-Maritime, Normandie, France, and the trail starts with France.
  for (int up = node.parent; up >= 0; up = places.nodes[up].parent) within.push_back(up);
  std::string trail = "<a href=\"" + Href(path, kPlacesPage) + "\">Lieux</a>";
  for (size_t i = within.size(); i-- > 0;)
    trail += " › <a href=\"" + Href(path, PlacePage(places.nodes[within[i]], 0)) + "\">" +
             PlaceName(places.nodes[within[i]]) + "</a>";
  // The counts are those of the whole place on each of its pages, not of the part shown.
  std::string html = "<p class=\"ariane\">" + trail + "</p>\n<h1>" + PlaceName(node) +
                     (part == 0 ? "" : " (page " + std::to_string(part + 1) + ")") +
                     "</h1>\n<p class=\"compte\">" + EventsCount(node.total) + " : " +
                     ByKind(node) + ".</p>\n";
  // The places inside are listed on the first page only, so that they aren't repeated on each page
  // of events.
  if (part == 0 && !node.children.empty()) {
    html +=
        "<section aria-labelledby=\"compris\">\n<h2 id=\"compris\">Lieux compris</h2>\n<ul "
        "class=\"lieux-index\">\n";
    for (int c : node.children) html += "<li>" + PlaceItem(places, c, path) + "</li>\n";
    html += "</ul>\n</section>\n";
  }
  // A place known only through the places inside it has no events of its own and gets no table,
  // though its count above isn't zero.
  if (!node.events.empty()) {
    const std::string pager = Pager(node, part);
    html += "<section aria-labelledby=\"ici\">\n<h2 id=\"ici\">Événements en ce lieu</h2>\n" +
            pager +
            "<table class=\"evenements\">\n<thead><tr><th scope=\"col\">Date</th><th "
            "scope=\"col\">Événement</th><th scope=\"col\">Personne</th></tr></thead>\n<tbody>\n";
    // Part 1 starts at event 500. With 620 events its end is min(620, 1000) = 620, so the last
    // page stops at the end of the list.
    const size_t first = static_cast<size_t>(part) * kPlaceEventsPerPage;
    const size_t last = std::min(node.events.size(), first + kPlaceEventsPerPage);
    for (size_t i = first; i < last; ++i) {
      const PlaceEvent& e = node.events[i];
      // An event whose date gives no text keeps its row, with "date inconnue" in place of the
      // date.
      const std::string date = FrenchDate(e.event->date);
      html += "<tr><td>" + (date.empty() ? std::string("date inconnue") : EscapeHtml(date)) +
              "</td><td>" + kKinds[static_cast<int>(e.kind)].label + "</td><td>" +
              WhoHtml(site, e, path) + "</td></tr>\n";
    }
    html += "</tbody>\n</table>\n" + pager + "</section>\n";
  }
  // The frame takes the name without the escaping and the bdi tag that PlaceName adds.
  const std::string title = node.shown.empty() ? "(sans nom)" : node.shown;
  return FramedPage(site, PageFrame{path, title}, html);
}
