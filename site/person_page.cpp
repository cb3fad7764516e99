// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml.
#include "site/person_page.h"

#include <algorithm>
#include <tuple>

#include "site/ages.h"
#include "site/ascendance_page.h"
#include "site/birth_order.h"
#include "site/event_text.h"
#include "site/html_escape.h"
#include "site/kinship.h"
#include "site/page_frame.h"
#include "site/pedigree_chart.h"
#include "site/person_link.h"
#include "site/site_text.h"

namespace {

// What every part of one person's page needs.
struct PageContext {
  // The context borrows the site, the tree and the path by reference and lives only as long as one
  // PersonPage call, so all of them must outlast that call.
  const TreeSite& site;
  const tree::FamilyTree& tree;
  int person;
  const std::string& path;
  // The opposite of the verdict's name_only, so with show_all it is true for everyone. Parts that
  // hold both links and details test it themselves; parts made only of details leave the test to
  // PersonPage.
  bool full;  // the person is shown in full
  // Fills up while the parts are built: CitationLinks and EventItem are handed it, and SourcesList
  // reads it at the end. This is why the parts that cite sources take the context as non-const.
  PageSources sources;
};

// Any other letter, an unset one included, reads as unknown.
std::string SexText(char sex) {
  if (sex == 'F') return "féminin";
  if (sex == 'M') return "masculin";
  return "inconnu";
}

// The result is HTML: the French words stand as they are, and a type not in the list comes from
// the data, so it is escaped here and must not be escaped again by the caller.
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

// An empty body drops the heading with it, so callers can pass whatever they gathered without
// testing it first. The id, heading and body are inserted as given: they must already be HTML, and
// the id must be unique in the page because aria-labelledby points at it.
std::string Section(const std::string& id, const std::string& heading, const std::string& body) {
  if (body.empty()) return "";
  return "<section aria-labelledby=\"" + id + "\">\n<h2 id=\"" + id + "\">" + heading + "</h2>\n" +
         body + "</section>\n";
}

// The position is the person's index in that family's list of children. Family and position go
// together, since DayInFamily needs both to place the person; the note must already be HTML.
struct Listed {
  int person, family, position;
  std::string note;  // what follows the link: "(demi-frère)", "(adoption)"
};

// Sorts persons of their families' lists by birth where dates allow.
void InBirthOrder(const PageContext& c, std::vector<Listed>& list) {
  // Each key is paired with its index in the list, so that the sort moves small pairs and the
  // persons are copied once, afterwards.
  std::vector<std::pair<int32_t, size_t>> keyed;
  for (size_t i = 0; i < list.size(); ++i)
    keyed.emplace_back(DayInFamily(c.site, list[i].family, list[i].position), i);
  // Only the day is compared, and the sort is stable, so persons with equal keys keep the order
  // they came in. Keys 30, 10, 20 become the pairs (10,1), (20,2), (30,0), and the list is rebuilt
  // from its entries 1, 2, 0.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Listed> sorted;
  for (const auto& k : keyed) sorted.push_back(list[k.second]);
  list = std::move(sorted);
}

// The children of a child, as a list within its item: the grandchildren of the page's person.
std::string GrandchildrenOf(const PageContext& c, int child) {
  std::string html;
  // Starting with the child and the page's person keeps either from being listed as a grandchild
  // when the tree loops back on itself. A grandchild recorded in two of the child's families is
  // likewise listed once, at the first.
  std::vector<int> seen = {child, c.person};
  for (int f : c.tree.persons[child].spouse_families)
    for (const ChildInFamily& g : ChildrenInBirthOrder(c.site, f)) {
      if (std::find(seen.begin(), seen.end(), g.person) != seen.end()) continue;
      seen.push_back(g.person);
      html += "<li>" + PersonLink(c.site, g.person, c.path) + "</li>\n";
    }
  // No grandchild means no list at all, rather than an empty one inside the child's item.
  return html.empty() ? "" : "\n<ol class=\"petits-enfants\">\n" + html + "</ol>\n";
}

// The list of persons as links, by birth order where dates allow; with their own children
// when `with_children`.
std::string OrderedLinks(const PageContext& c, std::vector<Listed> list,
                         bool with_children = false) {
  // The list was taken by value, so sorting it leaves the caller's own untouched. The result holds
  // the list tags even when there is nobody in it, so callers check for an empty list first.
  InBirthOrder(c, list);
  std::string html = "<ol class=\"proches\">\n";
  for (const Listed& l : list)
    html += "<li>" + PersonLink(c.site, l.person, c.path) +
            (l.note.empty() ? "" : " <span class=\"demi\">(" + l.note + ")</span>") +
            (with_children ? GrandchildrenOf(c, l.person) : "") + "</li>\n";
  return html + "</ol>\n";
}

// An empty result means that nothing is worth saying: a child by birth, or no relation given.
// Other values become a note, and one not known here is escaped, so the result can go straight
// into the page.
std::string RelationText(const std::string& relation) {
  if (relation.empty() || relation == "birth") return "";
  if (relation == "adopted") return "adoption";
  if (relation == "foster") return "accueil";
  if (relation == "sealing") return "scellement";
  return EscapeHtml(relation);
}

// The media copied into the site among `media`: pictures as small images that link to the
// whole file, other files as links.
std::string MediaList(const PageContext& c, const std::vector<int>& media) {
  // Two strings, so that the pictures come before the other files whatever their order in the
  // data.
  std::string pictures, files;
  for (int m : media) {
    // The site's media and the tree's share the same indexes: one gives the copied file, the other
    // its title.
    const SiteMediaFile& copy = c.site.media[m];
    // An empty path marks a file that was not copied into the site, so there is nothing to link
    // to.
    if (copy.path.empty()) continue;
    const tree::Media& item = c.tree.media[m];
    const std::string href = Href(c.path, copy.path);
    const std::string title = EscapeHtml(item.title);
    if (copy.image) {
      // A picture without a title is described by the person's name, which NameHtml has already
      // escaped; it must not be escaped a second time.
      const std::string alt =
          item.title.empty() ? "Document de " + NameHtml(c.site, c.person) : title;
      pictures += "<li><a href=\"" + href + "\"><img src=\"" + href + "\" alt=\"" + alt +
                  "\" loading=\"lazy\"></a></li>\n";
    } else {
      // The file's extension follows its title, so "a/acte.pdf" shows "(pdf)". In a path without a
      // dot, rfind gives npos, adding 1 wraps to 0, and the whole path is shown.
      files += "<li><a href=\"" + href + "\">" + (title.empty() ? std::string("Document") : title) +
               "</a> <span class=\"compte\">(" + copy.path.substr(copy.path.rfind('.') + 1) +
               ")</span></li>\n";
    }
  }
  return (pictures.empty() ? "" : "<ul class=\"images\">\n" + pictures + "</ul>\n") +
         (files.empty() ? "" : "<ul class=\"fichiers\">\n" + files + "</ul>\n");
}

std::string Identity(PageContext& c) {
  const tree::Person& p = c.tree.persons[c.person];
  // The sex is always written, as "inconnu" if need be, so this section is never empty.
  std::string dl = "<dt>Sexe</dt><dd>" + SexText(p.sex) + "</dd>\n";
  for (size_t i = 0; i < p.names.size(); ++i) {
    const tree::PersonName& n = p.names[i];
    const std::string refs = CitationLinks(c.sources, n.citations);
    // The heading already shows the person's name, so the first entry adds only its nickname and,
    // when it has citations, a line to carry their links. The later entries are each listed as
    // another name.
    if (i == 0) {
      if (!n.nickname.empty()) dl += "<dt>Surnom</dt><dd>" + EscapeHtml(n.nickname) + "</dd>\n";
      if (!refs.empty()) dl += "<dt>Nom</dt><dd>" + NameHtml(c.site, c.person) + refs + "</dd>\n";
      continue;
    }
    // The bdi element keeps a name written from right to left from disturbing the order of the
    // brackets and links that follow it.
    dl += "<dt>Autre nom</dt><dd><bdi>" + EscapeHtml(JoinedWords(n.full, " /")) + "</bdi>" +
          (n.type.empty() ? "" : " (" + NameTypeText(n.type) + ")") + refs + "</dd>\n";
  }
  return Section("identite", "Identité", "<dl>\n" + dl + "</dl>\n");
}

// ", à 69 ans": the person's age at a date, "" when the dates do not allow it.
std::string AgeAt(const PageContext& c, const tree::Date& date) {
  const std::string age = AgeText(AgeOfPersonAt(c.site, c.person, date));
  return age.empty() ? "" : ", " + age;
}

// Adds each shown event's citations to the context's sources as it goes. It doesn't look at
// c.full: PersonPage calls it only for a person shown in full.
std::string Events(PageContext& c) {
  std::string dl;
  // The age goes to the very event that ShownDeath picked, found by its address, so a second death
  // record gets none. The loop below must therefore go through the events by reference: a copy
  // would have another address and no age would appear.
  const tree::Event* death = ShownDeath(c.site, c.person);
  for (const tree::Event& e : c.tree.persons[c.person].events)
    if (EventShown(e, c.site.show_all))
      dl += EventItem(c.tree, e, c.sources, &e == death ? AgeAt(c, e.date) : "");
  return dl.empty() ? "" : Section("evenements", "Événements", "<dl>\n" + dl + "</dl>\n");
}

// Writes one list for each family the person is a child of, so a person with both birth and
// adoptive parents gets two. It runs for persons shown by name only too, as the links are allowed
// for them.
std::string Parents(const PageContext& c) {
  std::string html;
  const tree::Person& p = c.tree.persons[c.person];
  for (int f : p.parent_families) {
    const tree::Family& family = c.tree.families[f];
    std::string relation;
    // The person may stand more than once among the children: the first entry whose relation gives
    // a text wins. A "birth" entry gives none, so a later "adopted" one is still found.
    for (const tree::Child& child : family.children)
      if (child.person == c.person && relation.empty()) relation = RelationText(child.relation);
    std::string items;
    if (family.husband >= 0)
      items += "<li>Père : " + PersonLink(c.site, family.husband, c.path) + "</li>\n";
    if (family.wife >= 0)
      items += "<li>Mère : " + PersonLink(c.site, family.wife, c.path) + "</li>\n";
    // A family with neither partner known still gets a line, since the record itself says the
    // person had a family.
    if (items.empty()) items = "<li>Parents inconnus</li>\n";
    // How the person joined the family is a detail about them, so it is kept back when only the
    // name is shown.
    if (!relation.empty() && c.full) html += "<p>Par " + relation + " :</p>\n";
    html += "<ul class=\"proches\">\n" + items + "</ul>\n";
  }
  return Section("parents", "Parents", html);
}

// A full brother or sister gets no word, hence no note beside the link. For a half sibling of
// unknown sex both words are given.
std::string SiblingWord(char sex, bool half) {
  if (sex == 'M') return half ? "demi-frère" : "";
  if (sex == 'F') return half ? "demi-sœur" : "";
  return half ? "demi-frère ou demi-sœur" : "";
}

std::string Siblings(const PageContext& c) {
  std::vector<Listed> siblings;
  for (const Sibling& s : SiblingsOf(c.tree, c.person))
    siblings.push_back(
        Listed{s.person, s.family, s.position, SiblingWord(c.tree.persons[s.person].sex, s.half)});
  // Needed because OrderedLinks returns its list tags even for nobody, which Section would take
  // for content and put under a heading.
  if (siblings.empty()) return "";
  return Section("fratrie", "Frères et sœurs", OrderedLinks(c, siblings));
}

// For each family, the spouse and the children are always linked, while events, notes, sources and
// media need both the person and the family to be open to show.
std::string Families(PageContext& c) {
  std::string html;
  const tree::Person& p = c.tree.persons[c.person];
  for (size_t k = 0; k < p.spouse_families.size(); ++k) {
    const int f = p.spouse_families[k];
    const tree::Family& family = c.tree.families[f];
    const int spouse = OtherPartner(family, c.person);
    // Numbered by place in the person's own list, from "famille-1", so the ids differ within the
    // page whatever the data holds.
    const std::string id = "famille-" + std::to_string(k + 1);
    html += "<article class=\"famille\" aria-labelledby=\"" + id + "\">\n<h3 id=\"" + id + "\">";
    html += spouse >= 0 ? "Avec " + PersonLink(c.site, spouse, c.path) : "Conjoint inconnu";
    html += "</h3>\n";
    // A person shown in full isn't enough: FamilyDetailsShown also refuses a restricted family and
    // one whose other partner is shown by name only, since a marriage date would tell about them
    // too.
    if (c.full && FamilyDetailsShown(c.tree, c.site.privacy, f, c.site.show_all)) {
      std::string dl;
      // Only a marriage carries an age, and it is that of the page's person, not the spouse's.
      for (const tree::Event& e : family.events)
        if (EventShown(e, c.site.show_all))
          dl += EventItem(c.tree, e, c.sources, e.tag == "MARR" ? AgeAt(c, e.date) : "");
      if (!dl.empty()) html += "<dl>\n" + dl + "</dl>\n";
      html += NotesHtml(c.tree, family.notes);
      const std::string refs = CitationLinks(c.sources, family.citations);
      if (!refs.empty()) html += "<p>Sources :" + refs + "</p>\n";
    }
    std::vector<Listed> children;
    // The position refers to the family's own list, not to the sorted one, so it still finds the
    // right relation after sorting.
    for (const ChildInFamily& child : ChildrenInBirthOrder(c.site, f))
      children.push_back(Listed{child.person, f, child.position,
                                RelationText(family.children[child.position].relation)});
    if (!children.empty())
      html += "<h4>Enfants et petits-enfants</h4>\n" + OrderedLinks(c, children, true);
    // The same test again, because the children, who are listed in any case, come between the
    // details and the media.
    if (c.full && FamilyDetailsShown(c.tree, c.site.privacy, f, c.site.show_all)) {
      // A copy, so that adding the events' media doesn't touch the tree. Media of an event that
      // isn't shown are left out with it.
      std::vector<int> media = family.media;
      for (const tree::Event& e : family.events)
        if (EventShown(e, c.site.show_all))
          media.insert(media.end(), e.media.begin(), e.media.end());
      html += MediaList(c, media);
    }
    html += "</article>\n";
  }
  // A person without a family leaves the body empty, so Section drops the heading chosen here.
  return Section("familles", p.spouse_families.size() >= 2 ? "Familles" : "Famille", html);
}

// Makes no privacy test of its own; PersonPage calls it only for a person shown in full.
std::string Notes(const PageContext& c) {
  return Section("notes", "Notes", NotesHtml(c.tree, c.tree.persons[c.person].notes));
}

// The person's first picture, shown beside the name (and not again with the documents); -1
// when there is none.
int PortraitMedia(const PageContext& c) {
  // Media that weren't copied, or aren't pictures, are passed over, so the portrait may be a later
  // entry than the first.
  for (int m : c.tree.persons[c.person].media)
    if (!c.site.media[m].path.empty() && c.site.media[m].image) return m;
  // No index is negative, so with no portrait Documents leaves nothing out.
  return -1;
}

std::string Portrait(const PageContext& c) {
  if (const int m = PortraitMedia(c); m >= 0) {
    const SiteMediaFile& copy = c.site.media[m];
    const std::string& title = c.tree.media[m].title;
    const std::string href = Href(c.path, copy.path);
    return "<p class=\"portrait\"><a href=\"" + href + "\"><img src=\"" + href + "\" alt=\"" +
           (title.empty() ? "Portrait de " + NameHtml(c.site, c.person) : EscapeHtml(title)) +
           "\"></a></p>\n";
  }
  return "";
}

std::string Documents(const PageContext& c) {
  std::vector<int> media;
  // Compares indexes, so the portrait is left out of the person's own media however often it is
  // listed there.
  for (int m : c.tree.persons[c.person].media)
    if (m != PortraitMedia(c)) media.push_back(m);
  for (const tree::Event& e : c.tree.persons[c.person].events)
    if (EventShown(e, c.site.show_all)) media.insert(media.end(), e.media.begin(), e.media.end());
  const std::string html = MediaList(c, media);
  return html.empty() ? "" : Section("documents", "Documents", html);
}

// Where the person stands in the root's ascendance: their Sosa numbers, as links to the list.
std::string SosaNumbers(const PageContext& c) {
  const auto found = c.site.ascendance.entries_of.find(c.person);
  if (found == c.site.ascendance.entries_of.end()) return "";
  // The root is number 1, at the head of the list, so the link needs no anchor and the sentence
  // doesn't name the root as somebody else.
  if (c.person == c.site.root)
    return "<p class=\"numeros-sosa\">Personne de référence : numéro <a href=\"" +
           Href(c.path, kAscendancePage) + "\">1</a> de l'ascendance.</p>\n";
  std::string links;
  // An ancestor reached by several lines of descent has several numbers, each with its own anchor
  // in the list.
  const std::vector<int>& entries = found->second;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& sosa = c.site.ascendance.entries[entries[i]].sosa;
    // The separator is chosen by position: three entries read "8, 20 et 44", two read "8 et 20",
    // and a single one has none.
    links += (i == 0                    ? ""
              : i + 1 == entries.size() ? " et "
                                        : ", ") +
             std::string("<a href=\"") + Href(c.path, kAscendancePage) + "#" + SosaAnchor(sosa) +
             "\">" + sosa + "</a>";
  }
  return "<p class=\"numeros-sosa\">" + std::string(entries.size() >= 2 ? "Numéros" : "Numéro") +
         " Sosa " + links + " dans l'ascendance de " + PersonLink(c.site, c.site.root, c.path) +
         ".</p>\n";
}

// Meant for a person whose verdict is name_only. JudgePrivacy looks at the restriction before any
// death or date, so a restricted person gets the first text even if they died long ago.
std::string PrivacyNotice(const TreeSite& site, int person) {
  if (site.privacy[person].rule == PrivacyRule::kRestricted)
    return "<p class=\"masque\">Fiche confidentielle : seul le nom est publié.</p>\n";
  return "<p class=\"masque\">Personne peut-être vivante : seul son nom est publié.</p>\n";
}

}  // namespace

std::string PersonPage(const TreeSite& site, int person) {
  // A reference into the site's own persons, which the context keeps for the whole build; every
  // relative link is worked out from this path.
  const std::string& path = site.persons[person].page;
  PageContext c{site, *site.tree, person, path, !site.privacy[person].name_only, {}};
  std::string html = "<h1><bdi>" + NameHtml(site, person) + "</bdi>";
  const std::string years = YearsText(site, person);
  if (!years.empty()) html += " <span class=\"annees\">" + years + "</span>";
  html += "</h1>\n";
  if (!c.full) html += PrivacyNotice(site, person);
  if (c.full) html += Portrait(c);
  // Written for everyone, as are the chart, parents, siblings and families below: they link
  // relatives through PersonLink, which applies the rule for each person.
  html += SosaNumbers(c);
  if (c.full) html += Identity(c) + Events(c);
  html += PedigreeChart(site, person) + Parents(c) + Siblings(c) + Families(c);
  if (c.full) {
    // The sources come last: the parts above numbered them.
    const std::string own = CitationLinks(c.sources, c.tree.persons[person].citations);
    // `own` was built in a statement before this one, because the operands here may be evaluated
    // in any order and SourcesList must see the sources it added.
    html += Notes(c) + Documents(c) +
            Section("sources", "Sources",
                    (own.empty() ? "" : "<p>Sources de la fiche :" + own + "</p>\n") +
                        SourcesList(c.tree, c.sources));
  }
  // The frame gets the name as the site holds it, not the markup-ready NameHtml, with the same
  // words when there is none.
  return FramedPage(
      site,
      PageFrame{path, site.persons[person].name.empty() ? "(sans nom)" : site.persons[person].name},
      html);
}
