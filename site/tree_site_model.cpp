#include "site/tree_site_model.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "site/french_dates.h"
#include "site/french_order.h"
#include "site/letter_folding.h"
#include "site/page_names.h"
#include "site/site_text.h"

namespace {

// The NAME value as a reader sees it: the slashes around the surname dropped, one space between
// words.
std::string ShownName(const tree::PersonName& name) {
  return JoinedWords(name.full.empty() ? name.given + " " + name.surname : name.full, " /");
}

std::string SurnameOf(const tree::Person& p) {
  if (p.names.empty()) return "";
  const tree::PersonName& n = p.names.front();
  if (n.surname_prefix.empty() || FoldedWords(n.surname).find(FoldedWords(n.surname_prefix)) == 0)
    return n.surname;
  return n.surname_prefix + " " + n.surname;
}

// The first event of the tags (in the order of preference) that is shown and dated, else the
// first shown one of them.
const tree::Event* EventOf(const tree::Person& p, std::initializer_list<const char*> tags,
                           bool show_all) {
  const tree::Event* undated = nullptr;
  for (const char* tag : tags)
    for (const tree::Event& e : p.events)
      if (e.tag == tag && EventShown(e, show_all)) {
        if (GregorianYear(e.date) != 0) return &e;
        if (undated == nullptr) undated = &e;
      }
  return undated;
}

int YearOf(const tree::Event* e) {
  return e == nullptr ? 0 : GregorianYear(e->date);
}

struct Bearer {
  std::string given_key;
  int birth_year;
  int person;
};

void SpanYears(SiteSurname& group, int year) {
  if (year == 0) return;
  if (group.first_year == 0 || year < group.first_year) group.first_year = year;
  if (year > group.last_year) group.last_year = year;
}

}  // namespace

std::string LetterPage(char letter) {
  if (letter == 0) return "noms/autres.html";
  return std::string("noms/lettre-") + letter + ".html";
}

std::string BearerPage(const SiteSurname& group, size_t position) {
  return SurnamePage(group.page_base, static_cast<int>(position / kBearersPerPage));
}

TreeSite BuildTreeSite(const tree::FamilyTree& tree, const CivilDate& today, bool show_all) {
  TreeSite site;
  site.tree = &tree;
  site.today = today;
  site.show_all = show_all;
  site.privacy = JudgePrivacy(tree, today, show_all);
  // The file's name without its folders: where it lies on the user's disk is not the site's.
  const std::string& file = tree.header.file_name;
  const std::string file_base = file.substr(file.rfind('/') + 1);
  site.title = !tree.header.title.empty() ? tree.header.title
               : !file_base.empty()       ? file_base
                                          : "Généalogie";
  const std::vector<std::string> pages = PersonPages(tree);
  site.persons.resize(tree.persons.size());

  // Persons grouped by the folded words of their surname.
  std::unordered_map<std::string, int> group_of_key;
  std::vector<std::map<std::string, int>> spellings;
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const tree::Person& p = tree.persons[i];
    SitePersonEntry& entry = site.persons[i];
    entry.page = pages[i];
    if (!p.names.empty()) entry.name = ShownName(p.names.front());
    if (!site.privacy[i].name_only) {
      entry.birth = EventOf(p, {"BIRT", "CHR", "BAPM"}, show_all);
      entry.death = EventOf(p, {"DEAT", "BURI", "CREM"}, show_all);
      entry.birth_year = YearOf(entry.birth);
      entry.death_year = YearOf(entry.death);
    }
    if (site.privacy[i].name_only) {
      if (site.privacy[i].rule == PrivacyRule::kRestricted)
        ++site.name_only_restricted;
      else
        ++site.name_only_living;
    }
    if (p.number == 1 && site.root < 0) site.root = static_cast<int>(i);
    const std::string surname = SurnameOf(p);
    const std::string key = FoldedWords(surname);
    auto [it, added] = group_of_key.emplace(key, static_cast<int>(site.groups.size()));
    if (added) {
      SiteSurname g;
      g.key = key;
      g.sort_key = SurnameSortKey(surname);
      g.letter = IndexLetterOfKey(g.sort_key);
      site.groups.push_back(std::move(g));
      spellings.emplace_back();
    }
    site.groups[it->second].bearers.push_back(static_cast<int>(i));
    ++spellings[it->second][surname];
  }

  // Groups in French order; the bearers of each by given names and birth.
  std::vector<int> order(site.groups.size());
  for (size_t g = 0; g < order.size(); ++g) order[g] = static_cast<int>(g);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::tie(site.groups[a].sort_key, site.groups[a].key) <
           std::tie(site.groups[b].sort_key, site.groups[b].key);
  });
  std::vector<SiteSurname> sorted;
  sorted.reserve(order.size());
  std::unordered_set<std::string> bases;
  for (int g : order) {
    SiteSurname group = std::move(site.groups[g]);
    int most = 0;
    for (const auto& [spelling, count] : spellings[g])
      if (count > most) {
        most = count;
        group.shown = spelling;
      }
    std::vector<Bearer> bearers;
    bearers.reserve(group.bearers.size());
    for (int person : group.bearers) {
      const tree::Person& p = tree.persons[person];
      bearers.push_back(Bearer{GivenNamesSortKey(p.names.empty() ? "" : p.names.front().given),
                               site.persons[person].birth_year, person});
      SpanYears(group, site.persons[person].birth_year);
      SpanYears(group, site.persons[person].death_year);
    }
    std::sort(bearers.begin(), bearers.end(), [&](const Bearer& a, const Bearer& b) {
      return std::tie(a.given_key, a.birth_year, site.persons[a.person].page) <
             std::tie(b.given_key, b.birth_year, site.persons[b.person].page);
    });
    for (size_t k = 0; k < bearers.size(); ++k) group.bearers[k] = bearers[k].person;
    // A slug's hash form could meet another's: the later one is told apart.
    group.page_base = SurnamePageBase(group.key);
    for (int n = 2; !bases.insert(group.page_base).second; ++n)
      group.page_base = SurnamePageBase(group.key) + "_z" + std::to_string(n);
    const int index = static_cast<int>(sorted.size());
    for (int person : group.bearers) site.persons[person].group = index;
    sorted.push_back(std::move(group));
  }
  site.groups = std::move(sorted);

  // The letters: A to Z, then the others (no surname, digits, other scripts). All of them, with
  // names or not, so that the navigation of every page stays the same when names come and go
  // (and pages that did not change are not written again, see directory_output.h).
  std::map<int, LetterIndex> letters;
  for (int letter = 'a'; letter <= 'z'; ++letter)
    letters[letter] =
        LetterIndex{static_cast<char>(letter), LetterPage(static_cast<char>(letter)), {}};
  letters[256] = LetterIndex{0, LetterPage(0), {}};
  for (size_t g = 0; g < site.groups.size(); ++g) {
    const char letter = site.groups[g].letter;
    LetterIndex& index = letters[letter == 0 ? 256 : letter];
    index.letter = letter;
    index.page = LetterPage(letter);
    index.groups.push_back(static_cast<int>(g));
  }
  for (auto& [key, index] : letters) site.letters.push_back(std::move(index));
  site.media.resize(tree.media.size());
  site.ascendance = BuildAscendance(tree, site.root);
  return site;
}
