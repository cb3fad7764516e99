/*
 * Works out the figures in one pass over the persons and one over the families, then orders and
 * cuts the lists. Given names are tallied before the privacy check and dates, ages and events
 * after it, so a person shown by name only adds nothing but the name. Decades and centuries gather
 * in ordered maps, which give them back by year. Surnames come already grouped from site.groups,
 * while given names are grouped here by Tally.
 */
#include "site/statistics.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "site/letter_folding.h"

namespace {

// Rounds down on both sides of zero, where plain division would round a negative year up: by tens,
// 1857 gives 1850 and -44 gives -50.
int FloorTo(int year, int step) {
  return year >= 0 ? year / step * step : -((-year + step - 1) / step) * step;
}

std::string FirstGivenName(const tree::Person& p) {
  if (p.names.empty()) return "";
  const std::string& given = p.names.front().given;
  const size_t start = given.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  // When no space follows, find returns npos and the length runs past the end, so substr takes the
  // rest: "Jean Pierre" gives "Jean", "Jean-Pierre" stays whole.
  return given.substr(start, given.find(' ', start) - start);
}

// Counts by folded key, each shown as most of its holders write it; the largest first.
struct Tally {
  // From a folded key to its position in `spellings`.
  std::unordered_map<std::string, size_t> index;
  // For each key, the spellings as written, with the number of holders of each.
  std::vector<std::map<std::string, long>> spellings;
  void Add(const std::string& name) {
    const std::string key = FoldedWords(name);
    if (key.empty()) return;
    // emplace leaves a known key alone, so `spellings` grows only for a new one and the stored
    // positions stay right.
    const auto [it, added] = index.emplace(key, spellings.size());
    if (added) spellings.emplace_back();
    ++spellings[it->second][name];
  }
  // Two spellings of one key with 3 and 2 holders give a single entry of 5, under the spelling
  // that has 3.
  std::vector<NameCount> Top(size_t n) const {
    std::vector<NameCount> all;
    for (const auto& [key, i] : index) {
      NameCount c;
      long most = 0;
      for (const auto& [spelling, count] : spellings[i]) {
        c.count += count;
        // Strictly greater, so on a tie the spelling first in byte order stays.
        if (count > most) {
          most = count;
          c.name = spelling;
        }
      }
      all.push_back(c);
    }
    // Equal counts are ordered by folded name, which differs for each entry; otherwise the order
    // would depend on the hash map.
    std::sort(all.begin(), all.end(), [](const NameCount& a, const NameCount& b) {
      return a.count != b.count ? a.count > b.count : FoldedWords(a.name) < FoldedWords(b.name);
    });
    if (all.size() > n) all.resize(n);
    return all;
  }
};

}  // namespace

SiteStatistics ComputeStatistics(const TreeSite& site, const PlaceIndex& places) {
  const tree::FamilyTree& tree = *site.tree;
  SiteStatistics s;
  s.persons = static_cast<long>(tree.persons.size());
  s.families = static_cast<long>(tree.families.size());
  s.surnames = 0;
  // The group with an empty key holds persons without a surname and is not counted as one.
  for (const SiteSurname& g : site.groups) s.surnames += g.key.empty() ? 0 : 1;
  s.places = places.places_used;
  s.sources = static_cast<long>(tree.sources.size());

  std::map<int, DecadeCount> decades;
  std::map<int, CenturyLifespan> centuries;
  Tally men, women;
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    const int p = static_cast<int>(i);
    const tree::Person& person = tree.persons[i];
    if (person.sex == 'M') men.Add(FirstGivenName(person));
    if (person.sex == 'F') women.Add(FirstGivenName(person));
    if (site.privacy[i].name_only) continue;
    for (const tree::Event& e : person.events) s.events += EventShown(e, site.show_all) ? 1 : 0;
    const SitePersonEntry& entry = site.persons[i];
    // Year 0 means there is no year to count. Birth and death are counted apart, each in its own
    // decade.
    if (entry.birth_year != 0) {
      const int d = FloorTo(entry.birth_year, 10);
      decades[d].decade = d;
      ++decades[d].births;
    }
    if (entry.death_year != 0) {
      const int d = FloorTo(entry.death_year, 10);
      decades[d].decade = d;
      ++decades[d].deaths;
    }
    const tree::Event* death = ShownDeath(site, p);
    if (death == nullptr || entry.birth_year == 0) continue;
    const AgeSpan age = AgeOfPersonAt(site, p, death->date);
    if (!age.known) continue;
    const int c = FloorTo(entry.birth_year, 100);
    CenturyLifespan& century = centuries[c];
    century.century = c;
    // An age known to a year either way counts as its middle.
    const double years = age.about ? age.max_years : (age.min_years + age.max_years) / 2.0;
    // A running mean that needs no sum: ages 60 then 80 give 60, then 60 + 20 / 2 = 70. The count
    // goes up before the division, so the first person divides by 1.
    century.average_years += (years - century.average_years) / ++century.persons;
    // An approximate age enters the average but is not ranked among the oldest.
    if (!age.about) s.oldest.push_back(OldestPerson{p, age});
  }
  for (size_t f = 0; f < tree.families.size(); ++f)
    if (FamilyDetailsShown(tree, site.privacy, static_cast<int>(f), site.show_all))
      for (const tree::Event& e : tree.families[f].events)
        s.events += EventShown(e, site.show_all) ? 1 : 0;

  // Decades without a date are filled with zeros: dates in the 1840s and 1870s alone still give
  // entries for 1850 and 1860.
  if (!decades.empty())
    for (int d = decades.begin()->first; d <= decades.rbegin()->first; d += 10) {
      const auto it = decades.find(d);
      s.decades.push_back(it != decades.end() ? it->second : DecadeCount{d, 0, 0});
    }
  for (const auto& [c, lifespan] : centuries) s.lifespans.push_back(lifespan);
  // Ranked by the least age in days that the dates allow; equal ages keep the order of the tree.
  std::stable_sort(
      s.oldest.begin(), s.oldest.end(),
      [](const OldestPerson& a, const OldestPerson& b) { return a.age.min_days > b.age.min_days; });
  if (s.oldest.size() > kStatisticsTop) s.oldest.resize(kStatisticsTop);

  // Indexes are sorted instead of the groups, so that each NameCount can keep its group's position
  // in site.groups for the link to its page.
  std::vector<int> by_bearers;
  for (size_t g = 0; g < site.groups.size(); ++g)
    if (!site.groups[g].key.empty()) by_bearers.push_back(static_cast<int>(g));
  std::stable_sort(by_bearers.begin(), by_bearers.end(), [&](int a, int b) {
    return site.groups[a].bearers.size() > site.groups[b].bearers.size();
  });
  for (size_t k = 0; k < by_bearers.size() && k < kStatisticsTop; ++k) {
    const SiteSurname& g = site.groups[by_bearers[k]];
    s.surnames_top.push_back(
        NameCount{g.shown, static_cast<long>(g.bearers.size()), by_bearers[k]});
  }
  s.given_men = men.Top(kStatisticsTop);
  s.given_women = women.Top(kStatisticsTop);
  return s;
}
