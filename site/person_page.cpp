// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/person_page.h"

#include <algorithm>
#include <climits>
#include <tuple>

#include "site/event_text.h"
#include "site/html_escape.h"
#include "site/kinship.h"
#include "site/page_frame.h"
#include "site/person_link.h"

namespace {

// What every part of one person's page needs.
struct PageContext {
  const TreeSite& site;
  const tree::FamilyTree& tree;
  int person;
  const std::string& path;
  bool full;  // the person is shown in full
  PageSources sources;
};

std::string SexText(char sex) {
  if (sex == 'F') return "féminin";
  if (sex == 'M') return "masculin";
  return "inconnu";
}

std::string NameTypeText(const std::string& type) {
  if (type == "birth") return "nom de naissance";
  if (type == "maiden") return "nom de jeune fille";
  if (type == "married") return "nom d'épouse";
  if (type == "aka") return "dit";
  if (type == "nickname") return "surnom";
  if (type == "immigrant") return "nom d'immigration";
  if (type == "religious") return "nom en religion";
  return EscapeHtml(type);
}

std::string Section(const std::string& id, const std::string& heading, const std::string& body) {
  if (body.empty()) return "";
  return "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" + heading + "</h2>\n" +
         body + "</section>\n";
}

// The day a person's birth is known to fall on, for the order of brothers and sisters and of
// children; 0 when it is not shown or not dated.
int32_t BirthDay(const PageContext& c, int person) {
  if (c.site.privacy[person].name_only) return 0;
  for (const char* tag : {"BIRT", "CHR", "BAPM"})
    for (const tree::Event& e : c.tree.persons[person].events)
      if (e.tag == tag && e.date.sort_day != 0 && EventShown(e, c.site.show_all))
        return e.date.sort_day;
  return 0;
}

// Sorts persons listed in their families' order by birth where dates allow: one without a date
// keeps its place after the one before it in its family.
template <typename T>
void InBirthOrder(const PageContext& c, std::vector<T>& list, int (*person_of)(const T&),
                  int (*family_of)(const T&)) {
  std::vector<std::tuple<int32_t, size_t, T>> keyed;
  int last_family = INT_MIN;
  int32_t carried = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (family_of(list[i]) != last_family) carried = 0;
    last_family = family_of(list[i]);
    const int32_t day = BirthDay(c, person_of(list[i]));
    if (day != 0) carried = day;
    keyed.emplace_back(carried, i, list[i]);
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  for (size_t i = 0; i < list.size(); ++i) list[i] = std::get<2>(keyed[i]);
}

std::string RelationText(const std::string& relation) {
  if (relation.empty() || relation == "birth") return "";
  if (relation == "adopted") return "adoption";
  if (relation == "foster") return "accueil";
  if (relation == "sealing") return "scellement";
  return EscapeHtml(relation);
}

std::string Identity(PageContext& c) {
  const tree::Person& p = c.tree.persons[c.person];
  std::string dl = "<dt>Sexe</dt><dd>" + SexText(p.sex) + "</dd>\n";
  for (size_t i = 0; i < p.names.size(); ++i) {
    const tree::PersonName& n = p.names[i];
    const std::string refs = CitationLinks(c.sources, n.citations);
    if (i == 0) {
      if (!n.nickname.empty()) dl += "<dt>Surnom</dt><dd>" + EscapeHtml(n.nickname) + "</dd>\n";
      if (!refs.empty()) dl += "<dt>Nom</dt><dd>" + NameHtml(c.site, c.person) + refs + "</dd>\n";
      continue;
    }
    std::string shown;
    for (char ch : n.full)
      if (ch != '/') shown.push_back(ch);
    dl += "<dt>Autre nom</dt><dd><bdi>" + EscapeHtml(shown) + "</bdi>" +
          (n.type.empty() ? "" : " (" + NameTypeText(n.type) + ")") + refs + "</dd>\n";
  }
  return Section("identite", "Identité", "<dl>\n" + dl + "</dl>\n");
}

std::string Events(PageContext& c) {
  std::string dl;
  for (const tree::Event& e : c.tree.persons[c.person].events)
    if (EventShown(e, c.site.show_all)) dl += EventItem(c.tree, e, c.sources);
  return dl.empty() ? "" : Section("evenements", "Événements", "<dl>\n" + dl + "</dl>\n");
}

std::string Parents(const PageContext& c) {
  std::string html;
  const tree::Person& p = c.tree.persons[c.person];
  for (int f : p.parent_families) {
    const tree::Family& family = c.tree.families[f];
    std::string relation;
    for (const tree::Child& child : family.children)
      if (child.person == c.person && relation.empty()) relation = RelationText(child.relation);
    std::string items;
    if (family.husband >= 0)
      items += "<li>Père : " + PersonLink(c.site, family.husband, c.path) + "</li>\n";
    if (family.wife >= 0)
      items += "<li>Mère : " + PersonLink(c.site, family.wife, c.path) + "</li>\n";
    if (items.empty()) items = "<li>Parents inconnus</li>\n";
    if (!relation.empty() && c.full) html += "<p>Par " + relation + " :</p>\n";
    html += "<ul class=\"proches\">\n" + items + "</ul>\n";
  }
  return Section("parents", "Parents", html);
}

std::string SiblingWord(char sex, bool half) {
  if (sex == 'M') return half ? "demi-frère" : "";
  if (sex == 'F') return half ? "demi-sœur" : "";
  return half ? "demi-frère ou demi-sœur" : "";
}

std::string Siblings(const PageContext& c) {
  std::vector<Sibling> siblings = SiblingsOf(c.tree, c.person);
  if (siblings.empty()) return "";
  InBirthOrder<Sibling>(
      c, siblings, [](const Sibling& s) { return s.person; },
      [](const Sibling& s) { return s.family; });
  std::string html = "<ol class=\"proches\">\n";
  for (const Sibling& s : siblings) {
    const std::string half = SiblingWord(c.tree.persons[s.person].sex, s.half);
    html += "<li>" + PersonLink(c.site, s.person, c.path) +
            (half.empty() ? "" : " <span class=\"demi\">(" + half + ")</span>") + "</li>\n";
  }
  return Section("fratrie", "Frères et sœurs", html + "</ol>\n");
}

struct ChildAt {
  int person, family;
  std::string relation;
};

std::string Families(PageContext& c) {
  std::string html;
  const tree::Person& p = c.tree.persons[c.person];
  for (size_t k = 0; k < p.spouse_families.size(); ++k) {
    const int f = p.spouse_families[k];
    const tree::Family& family = c.tree.families[f];
    const int spouse = OtherPartner(family, c.person);
    const std::string id = "famille-" + std::to_string(k + 1);
    html += "<article class=\"famille\" aria-labelledby=\"" + id + "\">\n<h3 id=\"" + id + "\">";
    html += spouse >= 0 ? "Avec " + PersonLink(c.site, spouse, c.path) : "Conjoint inconnu";
    html += "</h3>\n";
    if (c.full && FamilyDetailsShown(c.tree, c.site.privacy, f, c.site.show_all)) {
      std::string dl;
      for (const tree::Event& e : family.events)
        if (EventShown(e, c.site.show_all)) dl += EventItem(c.tree, e, c.sources);
      if (!dl.empty()) html += "<dl>\n" + dl + "</dl>\n";
      html += NotesHtml(c.tree, family.notes);
      const std::string refs = CitationLinks(c.sources, family.citations);
      if (!refs.empty()) html += "<p>Sources :" + refs + "</p>\n";
    }
    std::vector<ChildAt> children;
    for (const tree::Child& child : family.children)
      if (child.person >= 0) children.push_back(ChildAt{child.person, f, child.relation});
    if (!children.empty()) {
      InBirthOrder<ChildAt>(
          c, children, [](const ChildAt& a) { return a.person; },
          [](const ChildAt& a) { return a.family; });
      html += "<h4>Enfants</h4>\n<ol class=\"proches\">\n";
      for (const ChildAt& child : children) {
        const std::string relation = RelationText(child.relation);
        html += "<li>" + PersonLink(c.site, child.person, c.path) +
                (relation.empty() ? "" : " (" + relation + ")") + "</li>\n";
      }
      html += "</ol>\n";
    }
    html += "</article>\n";
  }
  return Section("familles", p.spouse_families.size() >= 2 ? "Familles" : "Famille", html);
}

std::string Notes(const PageContext& c) {
  return Section("notes", "Notes", NotesHtml(c.tree, c.tree.persons[c.person].notes));
}

std::string Documents(const PageContext& c) {
  std::vector<int> media = c.tree.persons[c.person].media;
  for (const tree::Event& e : c.tree.persons[c.person].events)
    if (EventShown(e, c.site.show_all)) media.insert(media.end(), e.media.begin(), e.media.end());
  std::string html;
  for (int m : media) {
    const tree::Media& item = c.tree.media[m];
    // Only the file's own name: the folders above it are the user's disk, not the site's.
    const size_t slash = item.file.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? item.file : item.file.substr(slash + 1);
    if (item.title.empty() && file.empty()) continue;
    html += "<li>" + EscapeHtml(item.title.empty() ? file : item.title) +
            (item.title.empty() || file.empty() ? "" : " (" + EscapeHtml(file) + ")") + "</li>\n";
  }
  return html.empty() ? "" : Section("documents", "Documents", "<ul>\n" + html + "</ul>\n");
}

std::string PrivacyNotice(const TreeSite& site, int person) {
  if (site.privacy[person].rule == PrivacyRule::kRestricted)
    return "<p class=\"masque\">Fiche confidentielle : seul le nom est publié.</p>\n";
  return "<p class=\"masque\">Personne peut-être vivante : seul son nom est publié.</p>\n";
}

}  // namespace

std::string PersonPage(const TreeSite& site, int person) {
  const std::string& path = site.persons[person].page;
  PageContext c{site, *site.tree, person, path, !site.privacy[person].name_only, {}};
  std::string html = "<h1><bdi>" + NameHtml(site, person) + "</bdi>";
  const std::string years = YearsText(site, person);
  if (!years.empty()) html += " <span class=\"annees\">" + years + "</span>";
  html += "</h1>\n";
  if (!c.full) html += PrivacyNotice(site, person);
  if (c.full) html += Identity(c) + Events(c);
  html += Parents(c) + Siblings(c) + Families(c);
  if (c.full) {
    // The sources come last: the parts above numbered them.
    const std::string notes = Notes(c);
    const std::string own = CitationLinks(c.sources, c.tree.persons[person].citations);
    html += notes + Documents(c);
    if (!own.empty()) html += "<p>Sources de la fiche :" + own + "</p>\n";
    html += Section("sources", "Sources", SourcesList(c.tree, c.sources));
  }
  return FramedPage(
      site,
      PageFrame{path, site.persons[person].name.empty() ? "(sans nom)" : site.persons[person].name},
      html);
}
