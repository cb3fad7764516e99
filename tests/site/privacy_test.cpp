// Who is shown by name only: the person's own dates, each ring of relatives at its distance (at
// the edge of the hundred years, either side), the nearest ring deciding, RESN, --tout, and a
// tree with a cycle.
#include "site/privacy.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/tree_fixture.h"

namespace {

using testtree::Day;
using tree::DateModifier;

// The dates in the table below lie at the edge of a hundred years counted from this day, so moving
// it means working them out again.
const CivilDate kToday{2025, 6, 15};

// Three generations around X, no dates: grandfather, father and mother, X and a sister, X's
// wife, their son and his daughter.
struct Family3 {
  // The builder has to be declared first: members are initialised in order of declaration, and
  // each person below is added to it and keeps the index returned.
  testtree::Builder b;
  int grandfather = b.Person("Louis /MARTIN/", 'M');
  int father = b.Person("Paul /MARTIN/", 'M');
  int mother = b.Person("Rose /DURAND/", 'F');
  int x = b.Person("Jean /MARTIN/", 'M');
  int sister = b.Person("Anne /MARTIN/", 'F');
  int wife = b.Person("Lucie /PETIT/", 'F');
  int son = b.Person("Marc /MARTIN/", 'M');
  int granddaughter = b.Person("Léa /MARTIN/", 'F');
  Family3() {
    // -1 stands for a partner who is not recorded. Listing x and sister as children of one family
    // is what makes them siblings.
    b.Family(grandfather, -1, {father});
    b.Family(father, mother, {x, sister});
    const int f = b.Family(x, wife, {son});
    b.Family(son, -1, {granddaughter});
    marriage = f;
  }
  // The -1 is set before the constructor's body runs, so the index assigned there is the one that
  // stays.
  int marriage = -1;
  // Judges the whole tree afresh on each call, so dates added after the Family3 was made are taken
  // into account.
  PrivacyVerdict OfX(bool show_all = false) { return JudgePrivacy(b.tree, kToday, show_all)[x]; }
};

struct Case {
  const char* what;
  // Receives a fresh family and adds what the case is about; everything else in it stays undated.
  std::function<void(Family3&)> dates;
  bool private_by_rule;
  PrivacyRule rule;
  Kinship kinship;
  // A pointer to a member and not an index, because the index exists only once a Family3 has been
  // built; the loop below applies it to that family.
  int Family3::*relative;  // nullptr: none
};

TEST(JudgePrivacy, OwnDatesAndEachRingOfRelativesAtTheEdgeOfAHundredYears) {
  using K = Kinship;
  using R = PrivacyRule;
  // The pairs at the edge fix how far a relative's birth bounds that of X: 13 years before a
  // child, 33 before a grandchild, 20 after a sibling, 40 after a parent, 60 after a grandparent.
  // A father of 1885 gives 1925 at the latest, old enough; a mother of 1886 gives 1926, too
  // recent.
  const Case cases[] = {
      {"born 101 years ago less a day", [](Family3& f) { f.b.Born(f.x, 1925, 6, 16); }, true,
       R::kBornRecently, K::kSelf, nullptr},
      {"a hundred years old today", [](Family3& f) { f.b.Born(f.x, 1925, 6, 15); }, false,
       R::kBornLongAgo, K::kSelf, nullptr},
      {"born in 1925, day unknown: may be 99", [](Family3& f) { f.b.Born(f.x, 1925); }, true,
       R::kBornRecently, K::kSelf, nullptr},
      {"born before 1920",
       [](Family3& f) { f.b.Event(f.x, "BIRT", Day(1920, 0, 0, DateModifier::kBefore)); }, false,
       R::kBornLongAgo, K::kSelf, nullptr},
      {"born after 1800 says nothing",
       [](Family3& f) { f.b.Event(f.x, "BIRT", Day(1800, 0, 0, DateModifier::kAfter)); }, true,
       R::kNoDates, K::kSelf, nullptr},
      {"baptised in 1900", [](Family3& f) { f.b.Event(f.x, "CHR", Day(1900)); }, false,
       R::kBornLongAgo, K::kSelf, nullptr},
      {"died, no date, born in 2000",
       [](Family3& f) {
         f.b.Born(f.x, 2000);
         // A death without a date is enough, and it outweighs the birth in 2000, which alone would
         // hide X.
         f.b.Died(f.x);
       },
       false, R::kDied, K::kSelf, nullptr},
      {"buried", [](Family3& f) { f.b.Event(f.x, "BURI"); }, false, R::kDied, K::kSelf, nullptr},
      {"married in 1900, no birth",
       [](Family3& f) { f.b.FamilyEvent(f.marriage, "MARR", Day(1900)); }, false, R::kLivedLongAgo,
       K::kSelf, nullptr},
      {"working in 1990, no birth", [](Family3& f) { f.b.Event(f.x, "OCCU", Day(1990)); }, true,
       R::kLivedRecently, K::kSelf, nullptr},
      {"a son born in 1938: X by 1925", [](Family3& f) { f.b.Born(f.son, 1938, 6, 15); }, false,
       R::kRelativeOld, K::kChild, &Family3::son},
      {"a son born in 1939", [](Family3& f) { f.b.Born(f.son, 1939, 1, 1); }, true,
       R::kRelativeYoung, K::kChild, &Family3::son},
      {"a sister born in 1905: X by 1925", [](Family3& f) { f.b.Born(f.sister, 1905, 1, 1); },
       false, R::kRelativeOld, K::kSibling, &Family3::sister},
      {"a sister born in 1906", [](Family3& f) { f.b.Born(f.sister, 1906, 1, 1); }, true,
       R::kRelativeYoung, K::kSibling, &Family3::sister},
      {"a wife born in 1906", [](Family3& f) { f.b.Born(f.wife, 1906, 1, 1); }, true,
       R::kRelativeYoung, K::kSpouse, &Family3::wife},
      {"a father born in 1885: X by 1925", [](Family3& f) { f.b.Born(f.father, 1885, 1, 1); },
       false, R::kRelativeOld, K::kParent, &Family3::father},
      {"a mother born in 1886", [](Family3& f) { f.b.Born(f.mother, 1886, 1, 1); }, true,
       R::kRelativeYoung, K::kParent, &Family3::mother},
      {"a grandfather born in 1865: X by 1925",
       [](Family3& f) { f.b.Born(f.grandfather, 1865, 1, 1); }, false, R::kRelativeOld,
       K::kAncestor, &Family3::grandfather},
      {"a grandfather born in 1866", [](Family3& f) { f.b.Born(f.grandfather, 1866, 1, 1); }, true,
       R::kRelativeYoung, K::kAncestor, &Family3::grandfather},
      {"a granddaughter born in 1958: X by 1925",
       [](Family3& f) { f.b.Born(f.granddaughter, 1958, 1, 1); }, false, R::kRelativeOld,
       K::kDescendant, &Family3::granddaughter},
      {"a granddaughter born in 1959", [](Family3& f) { f.b.Born(f.granddaughter, 1959, 1, 1); },
       true, R::kRelativeYoung, K::kDescendant, &Family3::granddaughter},
      {"a relative's death date bounds their birth", [](Family3& f) { f.b.Died(f.son, 1930); },
       false, R::kRelativeOld, K::kChild, &Family3::son},
      {"the nearest ring decides: an old father before a young granddaughter",
       [](Family3& f) {
         // The father is one step away and puts X at 1740 at the latest. The granddaughter is two
         // steps away, so her estimate, 2000 less 33 years, is not asked for although it would
         // hide X.
         f.b.Born(f.father, 1700);
         f.b.Born(f.granddaughter, 2000);
       },
       false, R::kRelativeOld, K::kParent, &Family3::father},
      {"the youngest estimate of the ring decides",
       [](Family3& f) {
         // Father and sister are both one step away. They give 1740 and 2020, and the later year
         // wins, so one young relative in the ring is enough to hide X.
         f.b.Born(f.father, 1700);
         f.b.Born(f.sister, 2000);
       },
       true, R::kRelativeYoung, K::kSibling, &Family3::sister},
      {"no date anywhere", [](Family3&) {}, true, R::kNoDates, K::kSelf, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new family for every case, or dates from an earlier one would take part in the verdict.
    Family3 f;
    c.dates(f);
    const PrivacyVerdict v = f.OfX();
    EXPECT_EQ(v.private_by_rule, c.private_by_rule);
    // With show_all false the two flags agree; the next test shows where they part.
    EXPECT_EQ(v.name_only, c.private_by_rule);
    EXPECT_EQ(v.rule, c.rule);
    EXPECT_EQ(v.kinship, c.kinship);
    // A verdict reached without a relative carries -1, matching the nullptr of the table.
    EXPECT_EQ(v.relative, c.relative == nullptr ? -1 : f.*c.relative);
  }
}

TEST(JudgePrivacy, RestrictionsAndShowingAll) {
  const struct {
    const char* restriction;
    bool name_only;
  } cases[] = {{"confidential", true}, {"privacy", true}, {"locked", false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.restriction);
    Family3 f;
    // Born and dead in the nineteenth century, X would be shown by dates alone, so a hidden X can
    // be put down to the restriction. "locked" hides nothing.
    f.b.Born(f.x, 1800);
    f.b.Died(f.x, 1860);
    f.b.tree.persons[f.x].restriction = c.restriction;
    EXPECT_EQ(f.OfX().name_only, c.name_only);
    EXPECT_EQ(f.OfX().rule == PrivacyRule::kRestricted, c.name_only);
    // All shown: nobody by name only, but the rule's answer is kept for the report.
    EXPECT_FALSE(f.OfX(true).name_only);
    EXPECT_EQ(f.OfX(true).private_by_rule, c.name_only);
  }
  // Events and families marked so keep their details back.
  Family3 f;
  f.b.Born(f.x, 1800);
  f.b.Died(f.x, 1860);
  // A reference to the event inside the tree, so the restriction set on it next belongs to the
  // tree as well.
  tree::Event& secret = f.b.Event(f.x, "OCCU", Day(1830));
  secret.restriction = "confidential";
  EXPECT_FALSE(EventShown(secret, false));
  EXPECT_TRUE(EventShown(secret, true));
  // The mark is on the family and not on a partner, which is why FamilyDetailsShown needs the tree
  // beside the verdicts.
  f.b.tree.families[f.marriage].restriction = "privacy";
  const auto verdicts = JudgePrivacy(f.b.tree, kToday, false);
  EXPECT_FALSE(FamilyDetailsShown(f.b.tree, verdicts, f.marriage, false));
  EXPECT_TRUE(FamilyDetailsShown(f.b.tree, verdicts, f.marriage, true));
}

TEST(JudgePrivacy, AFamilyWithAPartnerShownByNameOnlyKeepsItsDetailsBack) {
  Family3 f;
  f.b.Born(f.x, 1850);
  f.b.Died(f.x, 1920);
  // X is shown thanks to his death, but one partner hidden is enough to keep the marriage's
  // details back; otherwise his page would tell hers.
  f.b.Born(f.wife, 1990);
  const auto verdicts = JudgePrivacy(f.b.tree, kToday, false);
  EXPECT_FALSE(verdicts[f.x].name_only);
  EXPECT_TRUE(verdicts[f.wife].name_only);
  EXPECT_FALSE(FamilyDetailsShown(f.b.tree, verdicts, f.marriage, false));
}

TEST(JudgePrivacy, ACycleOfAncestorsEnds) {
  testtree::Builder b;
  const int a = b.Person("A /X/"), c = b.Person("C /X/");
  b.Family(a, -1, {c});
  b.Family(c, -1, {a});  // each the other's parent
  b.Family(a, a, {a});   // a person their own parent and spouse
  // Getting an answer at all is the first thing tested: a walk through the relatives that did not
  // remember whom it had met would go round for ever.
  const auto verdicts = JudgePrivacy(b.tree, kToday, false);
  EXPECT_EQ(verdicts[a].rule, PrivacyRule::kNoDates);
  b.Born(c, 1700);
  // c is both parent and child of a, and 1700 is long ago either way, so the rule is checked and
  // not the kinship.
  EXPECT_EQ(JudgePrivacy(b.tree, kToday, false)[a].rule, PrivacyRule::kRelativeOld);
}

}  // namespace
