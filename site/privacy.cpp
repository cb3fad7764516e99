#include "site/privacy.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "site/gregorian_days.h"
#include "site/kinship.h"

namespace {

using tree::DateModifier;

bool Restricted(const std::string& restriction) {
  return restriction == "confidential" || restriction == "privacy";
}

bool EndsALife(const std::string& tag) {
  return tag == "DEAT" || tag == "BURI" || tag == "CREM";
}

bool Before(const CivilDate& a, const CivilDate& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// The latest day the date may mean; false when it gives none.
bool LatestDay(const tree::Date& date, CivilDate* latest) {
  if (date.modifier == DateModifier::kAfter) return false;
  const bool second =
      date.modifier == DateModifier::kBetween || date.modifier == DateModifier::kFromTo;
  DaySpan span;
  if (!GregorianSpan(date, second, &span)) return false;
  *latest = span.last;
  return true;
}

// What a person's own dates say of their birth: born on `latest` at the latest.
struct OwnBound {
  bool found = false;
  bool birth = false;  // from a birth or a baptism; else from another event of theirs
  CivilDate latest;
  const tree::Event* event = nullptr;
};

OwnBound BirthBound(const tree::Person& person) {
  for (const char* tag : {"BIRT", "CHR", "BAPM"})
    for (const tree::Event& e : person.events) {
      OwnBound bound;
      if (e.tag == tag && LatestDay(e.date, &bound.latest)) {
        bound.found = bound.birth = true;
        bound.event = &e;
        return bound;
      }
    }
  return OwnBound{};
}

// The earliest of the person's other dated events, their families' included: they were born by
// then.
OwnBound LivedBound(const tree::FamilyTree& tree, const tree::Person& person) {
  OwnBound best;
  const auto consider = [&](const tree::Event& e) {
    CivilDate latest;
    if (!LatestDay(e.date, &latest) || (best.found && !Before(latest, best.latest))) return;
    best.found = true;
    best.latest = latest;
    best.event = &e;
  };
  for (const tree::Event& e : person.events) consider(e);
  for (int f : person.spouse_families)
    for (const tree::Event& e : tree.families[f].events) consider(e);
  return best;
}

OwnBound OwnDates(const tree::FamilyTree& tree, const tree::Person& person) {
  const OwnBound birth = BirthBound(person);
  return birth.found ? birth : LivedBound(tree, person);
}

// The latest birth of a person `years` after a day (before it when negative).
CivilDate Shifted(const CivilDate& day, int years) {
  return CivilDate{day.year + years, day.month, day.day};
}

// True when someone born on `latest_birth` may be less than kLivingYears old today.
bool Recent(const CivilDate& latest_birth, const CivilDate& today) {
  return Before(today, Shifted(latest_birth, kLivingYears));
}

struct Candidate {
  int person;
  Kinship kinship;
  int generations;
  int years;  // added to the relative's latest birth to give the person's
};

// Marks the relatives already looked at, for one person at a time, so that every cycle is cut
// where it closes: a relative counts in the nearest ring that reaches it, once.
struct Seen {
  std::vector<int> stamp;  // per person: the looking person's index + 1 when already met
  int current = 0;
  bool First(int person) {
    if (stamp[person] == current) return false;
    stamp[person] = current;
    return true;
  }
};

// The relatives of one ring: ring 1 is the parents, children, brothers, sisters and spouses;
// ring k the ancestors and descendants k generations away. `ancestors` and `descendants` hold
// the previous ring's generation (the person for ring 1) and become this one's.
std::vector<Candidate> Ring(const tree::FamilyTree& tree, int person, int ring,
                            std::vector<int>& ancestors, std::vector<int>& descendants,
                            Seen& seen) {
  std::vector<Candidate> members;
  const auto add = [&](int relative, Kinship kinship, int years) {
    if (!seen.First(relative)) return false;
    members.push_back(Candidate{relative, kinship, ring, years});
    return true;
  };
  const bool first = ring == 1;
  const int up = kSameGenerationYears + kYearsPerGeneration * ring;
  const int down = -(kParentYearsOlder + kYearsPerGeneration * (ring - 1));
  std::vector<int> next_up, next_down;
  for (int from : ancestors)
    for (int parent : ParentsOf(tree, from))
      if (add(parent, first ? Kinship::kParent : Kinship::kAncestor, up)) next_up.push_back(parent);
  for (int from : descendants)
    for (int child : ChildrenOf(tree, from))
      if (add(child, first ? Kinship::kChild : Kinship::kDescendant, down))
        next_down.push_back(child);
  if (first) {
    for (const Sibling& s : SiblingsOf(tree, person))
      add(s.person, Kinship::kSibling, kSameGenerationYears);
    for (int spouse : SpousesOf(tree, person)) add(spouse, Kinship::kSpouse, kSameGenerationYears);
  }
  ancestors = std::move(next_up);
  descendants = std::move(next_down);
  return members;
}

// Judged from the nearest dated relatives: the youngest estimate of the first ring that has one.
PrivacyVerdict ByRelatives(const tree::FamilyTree& tree, const std::vector<OwnBound>& own,
                           int person, const CivilDate& today, Seen& seen) {
  PrivacyVerdict verdict;
  seen.current = person + 1;
  seen.First(person);
  std::vector<int> ancestors = {person}, descendants = {person};
  for (int ring = 1; ring <= kGenerationsLookedAt; ++ring) {
    bool found = false;
    CivilDate youngest;
    for (const Candidate& c : Ring(tree, person, ring, ancestors, descendants, seen)) {
      const OwnBound& bound = own[c.person];
      if (!bound.found) continue;
      const CivilDate estimate = Shifted(bound.latest, c.years);
      if (found && !Before(youngest, estimate)) continue;
      found = true;
      youngest = estimate;
      verdict.kinship = c.kinship;
      verdict.relative = c.person;
      verdict.generations = c.generations;
      verdict.event = bound.event;
      verdict.latest_birth_year = estimate.year;
    }
    if (found) {
      verdict.private_by_rule = Recent(youngest, today);
      verdict.rule =
          verdict.private_by_rule ? PrivacyRule::kRelativeYoung : PrivacyRule::kRelativeOld;
      return verdict;
    }
    if (ancestors.empty() && descendants.empty()) break;
  }
  verdict.private_by_rule = true;
  verdict.rule = PrivacyRule::kNoDates;
  return verdict;
}

PrivacyVerdict Judge(const tree::FamilyTree& tree, const std::vector<OwnBound>& own, int person,
                     const CivilDate& today, Seen& seen) {
  const tree::Person& p = tree.persons[person];
  PrivacyVerdict verdict;
  if (Restricted(p.restriction)) {
    verdict.private_by_rule = true;
    verdict.rule = PrivacyRule::kRestricted;
    return verdict;
  }
  for (const tree::Event& e : p.events)
    if (EndsALife(e.tag)) {
      verdict.rule = PrivacyRule::kDied;
      verdict.event = &e;
      return verdict;
    }
  const OwnBound& bound = own[person];
  if (!bound.found) return ByRelatives(tree, own, person, today, seen);
  verdict.private_by_rule = Recent(bound.latest, today);
  verdict.event = bound.event;
  verdict.latest_birth_year = bound.latest.year;
  if (bound.birth)
    verdict.rule = verdict.private_by_rule ? PrivacyRule::kBornRecently : PrivacyRule::kBornLongAgo;
  else
    verdict.rule =
        verdict.private_by_rule ? PrivacyRule::kLivedRecently : PrivacyRule::kLivedLongAgo;
  return verdict;
}

}  // namespace

std::vector<PrivacyVerdict> JudgePrivacy(const tree::FamilyTree& tree, const CivilDate& today,
                                         bool show_all) {
  std::vector<OwnBound> own;
  own.reserve(tree.persons.size());
  for (const tree::Person& p : tree.persons) own.push_back(OwnDates(tree, p));
  std::vector<PrivacyVerdict> verdicts;
  verdicts.reserve(tree.persons.size());
  Seen seen{std::vector<int>(tree.persons.size(), 0), 0};
  for (size_t i = 0; i < tree.persons.size(); ++i) {
    PrivacyVerdict v = Judge(tree, own, static_cast<int>(i), today, seen);
    v.name_only = v.private_by_rule && !show_all;
    verdicts.push_back(v);
  }
  return verdicts;
}

bool EventShown(const tree::Event& event, bool show_all) {
  return show_all || !Restricted(event.restriction);
}

bool FamilyDetailsShown(const tree::FamilyTree& tree, const std::vector<PrivacyVerdict>& verdicts,
                        int family, bool show_all) {
  const tree::Family& f = tree.families[family];
  if (!show_all && Restricted(f.restriction)) return false;
  for (int partner : {f.husband, f.wife})
    if (partner >= 0 && verdicts[partner].name_only) return false;
  return true;
}
