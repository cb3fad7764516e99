#pragma once
// Who the site shows in full and who by their name only: one rule, decided here for every person
// before any page is made, with the reason and the relative that decided it. Every page, index,
// count and span asks it; nothing else judges. Pure: the tree and today in, the verdicts out.
//
// A person is shown by name only (no date, place, event, note, source or media) when
// - their record is marked RESN confidential or privacy (locked is shown), or
// - they may be living: no death, burial or cremation (dated or not), and born less than
//   kLivingYears ago. The birth is that of BIRT, else CHR or BAPM; without a birth date, the
//   earliest of their other dated events (their families' included) says when they lived at the
//   latest; without any date of theirs, the nearest dated relatives are looked at, ring by ring
//   (parents, children, brothers, sisters and spouses first, then grandparents and
//   grandchildren, and so on), with the rule of thumb of the constants below; the youngest
//   estimate of the nearest ring decides. With no dated relative at all, they may be living.
// A date gives the latest day it may mean: its day, the end of its month or year, the end of a
// range or the start of a period; "after ..." gives none.
// Everything is shown when the user asks for all (--tout); the verdicts still say what the rule
// would have hidden.
#include <vector>

#include "site/civil_date.h"
#include "tree/tree_model.h"

constexpr int kLivingYears = 100;         // born less than this many years ago: may be living
constexpr int kParentYearsOlder = 13;     // a parent is at least this much older than a child
constexpr int kSameGenerationYears = 20;  // brothers, sisters, spouses: born within this span
constexpr int kYearsPerGeneration = 20;   // added for each generation further away
constexpr int kGenerationsLookedAt = 4;   // how far up and down relatives are looked for

enum class PrivacyRule {
  kRestricted,     // RESN confidential or privacy
  kDied,           // a death, burial or cremation is recorded
  kBornLongAgo,    // their birth is kLivingYears ago or more
  kBornRecently,   // their birth is less than kLivingYears ago
  kLivedLongAgo,   // no birth date; another date of theirs is kLivingYears ago or more
  kLivedRecently,  // no birth date; their earliest other date is less than kLivingYears ago
  kRelativeOld,    // no date of theirs; a relative's dates put their birth long enough ago
  kRelativeYoung,  // no date of theirs; a relative's dates allow a birth less than ... ago
  kNoDates,        // no date of theirs nor of any relative looked at
};

enum class Kinship { kSelf, kParent, kChild, kSibling, kSpouse, kAncestor, kDescendant };

struct PrivacyVerdict {
  bool private_by_rule = false;  // the rule shows the name only
  bool name_only = false;        // what the site does: private_by_rule, unless all is shown
  PrivacyRule rule = PrivacyRule::kNoDates;
  // Whose date decided: the person themselves (kSelf) or a relative, how many generations away
  // for ancestors and descendants, and which of their events.
  Kinship kinship = Kinship::kSelf;
  int relative = -1;
  int generations = 0;
  const tree::Event* event = nullptr;  // the deciding event (in the tree), nullptr when none
  int latest_birth_year = 0;           // the latest year of birth that decided, 0 when none
};

std::vector<PrivacyVerdict> JudgePrivacy(const tree::FamilyTree& tree, const CivilDate& today,
                                         bool show_all);

// True when an event of a person shown in full is shown: not marked confidential or privacy
// (unless all is shown).
bool EventShown(const tree::Event& event, bool show_all);

// True when a family's own details (its events, notes, sources, media) are shown: every partner
// is shown in full and the family is not marked confidential or privacy (unless all is shown).
bool FamilyDetailsShown(const tree::FamilyTree& tree, const std::vector<PrivacyVerdict>& verdicts,
                        int family, bool show_all);
