// GEDCOM.txt against the tree: names compared in one encoding with the padding aside, and the
// first line that differs named with what differs.
#include "site/tree_check.h"

#include <gtest/gtest.h>

#include "site/gedcom_txt.h"
#include "tests/support/tree_fixture.h"
#include "tests/support/tree_site.h"

namespace {

TEST(MatchGedcomTxtToTree, NamesTheFirstLineThatDiffers) {
  testtree::Builder b;
  b.Person("Émile /LEFÈVRE/");  // È is not in code page 437: both sides hold "?"
  b.Person("Иван /Петров/");
  b.Person("Zoé  /  D'ARC /");
  const std::string good = testtree::GedcomTxtFor(b.tree);
  EXPECT_EQ(MatchGedcomTxtToTree(ParseGedcomTxt(good).persons, b.tree).bad_line, 0);

  const struct {
    const char* what;
    size_t at;                // where in the text a field is changed
    const char* replacement;  // what it becomes
    long line;
    const char* problem;
  } cases[] = {
      {"an identifier that is no number", 974, "2x   ", 2,
       "la ligne 2 de GEDCOM.txt (\?\?\?\?\?\? \?\?\?\?) a pour identifiant « 2x », qui n'est pas "
       "un numéro "
       "de personne"},
      {"a person the tree does not have", 2 * 974, "9    ", 3,
       "la ligne 3 de GEDCOM.txt donne la personne 9 (D'ARC Zoé), que l'arbre n'a pas"},
      {"another given name", 6 + 31, "Emile", 1,
       "la ligne 1 de GEDCOM.txt donne la personne 1 sous le nom « LEF?VRE Emile », l'arbre "
       "sous le nom « LEF?VRE Émile »"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = good;
    text.replace(c.at, std::string(c.replacement).size(), c.replacement);
    const TreeMatch match = MatchGedcomTxtToTree(ParseGedcomTxt(text).persons, b.tree);
    EXPECT_EQ(match.bad_line, c.line);
    EXPECT_EQ(match.problem, c.problem);
  }
}

}  // namespace
