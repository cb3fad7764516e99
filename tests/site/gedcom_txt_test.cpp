// Reading GEDCOM.txt: good lines into persons, and every kind of bad line named by its number
// and what is wrong, from a table.
#include "site/gedcom_txt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/gedcom_txt_lines.h"
#include "tests/support/next_program.h"
#include "tests/support/run_step.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"

namespace {

using testsite::GedcomTxtLine;
using testsite::Line;

// A valid line from which the tests below make their bad ones. Its second family slot is left
// empty between two used ones, so a reader that stopped at the first gap would lose family 12.
Line Durand() {
  Line l;
  l.id = "1";
  l.name1 = "DURAND";
  l.name2 = "Jean  Pierre";
  l.text1 = "n\x82 le 02/03/1850 \x85 Lyon";
  // The literal is cut after each \x82 because a hex escape takes every hex digit that follows:
  // "\x82c" would be read as one escape, with the letter c swallowed.
  l.text2 =
      "d\x82"
      "c\x82"
      "d\x82 en 1920";
  l.sex = "M";
  l.slots[0] = {"3", "12/05/1870", "Lyon", "MARTIN Marie"};
  l.slots[2] = {"12", "?\?/?\?/1880", "", ""};
  return l;
}

TEST(ParseGedcomTxt, ReadsEveryFieldOfALine) {
  const GedcomTxt txt = ParseGedcomTxt(GedcomTxtLine(Durand()) + GedcomTxtLine(Line{}));
  ASSERT_EQ(txt.bad_line, 0) << txt.problem;
  ASSERT_EQ(txt.persons.size(), 2u);
  const PersonLine& p = txt.persons[0];
  EXPECT_EQ(p.number, 1);
  // Text fields keep the padding of their fixed width (5 here, then 30, 40 and 60), so code that
  // displays or compares them has to trim them itself.
  EXPECT_EQ(p.identifier, "1    ");
  EXPECT_EQ(p.name1, testdb::Pad("DURAND", 30));
  EXPECT_EQ(p.name2, testdb::Pad("Jean  Pierre", 40));
  EXPECT_EQ(p.text1, testdb::Pad("n\x82 le 02/03/1850 \x85 Lyon", 60));
  EXPECT_EQ(p.sex, 'M');
  EXPECT_TRUE(p.families[0].used);
  EXPECT_EQ(p.families[0].family, 3);
  EXPECT_EQ(p.families[0].marriage_date, "12/05/1870");
  EXPECT_EQ(p.families[0].marriage_place, testdb::Pad("Lyon", 60));
  EXPECT_EQ(p.families[0].spouse_name, testdb::Pad("MARTIN Marie", 70));
  EXPECT_FALSE(p.families[1].used);
  EXPECT_EQ(p.families[2].family, 12);
  // The family number alone makes a slot used: this one has no spouse, and its name is 70 spaces
  // rather than an empty string.
  EXPECT_EQ(p.families[2].spouse_name, std::string(70, ' '));
  EXPECT_EQ(txt.persons[1].number, 2);
  EXPECT_EQ(txt.persons[1].sex, ' ');
}

TEST(ParseGedcomTxt, AnEmptyFileHasNoPersons) {
  const GedcomTxt txt = ParseGedcomTxt("");
  EXPECT_EQ(txt.bad_line, 0);
  EXPECT_TRUE(txt.persons.empty());
}

TEST(ParseGedcomTxt, CrLfAndSemicolonsInsideAFieldAreData) {
  Line l = Durand();
  // The separator and the line end are recognised by their column, not searched for. These 13
  // bytes sit inside the 40 columns of the field, so neither the semicolon nor the CR LF may end
  // anything.
  l.name2 = "Jean;\r\nPierre";
  const GedcomTxt txt = ParseGedcomTxt(GedcomTxtLine(l));
  ASSERT_EQ(txt.bad_line, 0) << txt.problem;
  EXPECT_EQ(txt.persons[0].name2, testdb::Pad("Jean;\r\nPierre", 40));
}

// The file the export step writes for the bundled sample reads back whole.
TEST(ParseGedcomTxt, ReadsWhatTheExportWritesForTheSample) {
  testdb::TempDir dir;
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir.path, db.persons, db.families);
  testdb::InstallNextProgram(dir.path);
  // The export counts as finished only when it has handed over to the program installed just
  // above; without that, GEDCOM.txt could be absent or partial.
  ASSERT_TRUE(testdb::RunStepIn(dir.path).handed_over);
  const GedcomTxt txt = ParseGedcomTxt(testdb::ReadBytes(dir.File("GEDCOM.txt")));
  ASSERT_EQ(txt.bad_line, 0) << txt.problem;
  // This has to stop the test on a mismatch, since index 31 is read below.
  ASSERT_EQ(txt.persons.size(), db.persons.size());
  const PersonLine& first = txt.persons[0];  // married five times
  for (int k = 0; k < kFamilySlots; ++k) {
    EXPECT_TRUE(first.families[k].used) << k;
    EXPECT_EQ(first.families[k].family, k + 1);
  }
  EXPECT_EQ(first.families[0].spouse_name, testdb::Pad("DUBOIS Marie-Th\x82r\x8Ase", 70));
  EXPECT_EQ(txt.persons[31].sex, ' ');
  EXPECT_FALSE(txt.persons[31].families[0].used);
}

// A line of the given text with `bytes` put at the 0-based column `at`.
std::string Patched(std::string line, size_t at, const std::string& bytes) {
  // The bytes overwrite as many as they replace, so the line keeps its length and the later
  // columns stay put; otherwise the length check would fail before the one under test. The column
  // must lie within the line.
  return line.replace(at, bytes.size(), bytes);
}

// Five fields and the sex fill columns 0 to 201 with their semicolons. Each of the five family
// slots then takes 154: marriage 76, spouse 70, number 5, and three semicolons. 202 + 5 * 154 =
// 972, the length in the messages, and 6 + 5 * 3 = 21 fields. The number of slot 2 is therefore
// field 12.
TEST(ParseGedcomTxt, BadLinesAreNamedWithWhatIsWrong) {
  const std::string good = GedcomTxtLine(Durand());
  // The line without its CR LF, so that rows can give it another ending or none.
  const std::string body = good.substr(0, 972);
  // Columns (0-based): sex 200, slot 1 marriage 202-277, spouse 279-348, number 350-354;
  // slot 2 spouse from 433.
  struct Case {
    const char* what;
    std::string text;
    // Counted from 1, like the columns in the messages: a patch at index 36 is reported as column
    // 37.
    long line;
    // Only a part of the message, so a row may stop before its end.
    const char* problem;
  } cases[] = {
      {"short line", body.substr(0, 971) + "\r\n", 1, "971 caractères avant CR LF au lieu de 972"},
      {"long line", body + "x\r\n", 1, "973 caractères avant CR LF au lieu de 972"},
      {"LF alone", body + "\n", 1,
       "972 caractères terminés par LF seul ; une ligne fait 972 caractères et CR LF"},
      {"no line end", body, 1,
       "le fichier s'arrête au milieu de la ligne, après 972 caractères, sans CR LF"},
      {"cut short", good + body.substr(0, 100), 2,
       "le fichier s'arrête au milieu de la ligne, après 100 caractères"},
      {"blank line", good + "\r\n", 2, "0 caractères avant CR LF au lieu de 972"},
      {"second line bad", good + Patched(good, 5, "x"), 2,
       "pas de « ; » après le champ 1 (colonne 6)"},
      {"field shifted", Patched(good, 36, "x"), 1, "pas de « ; » après le champ 2 (colonne 37)"},
      {"sex field", Patched(good, 201, "x"), 1, "pas de « ; » après le champ 6 (colonne 202)"},
      {"spouse field", Patched(good, 349, "x"), 1, "pas de « ; » après le champ 8 (colonne 350)"},
      {"last field", Patched(good, 971, "x"), 1, "pas de « ; » après le champ 21 (colonne 972)"},
      {"letter in number", Patched(good, 351, "a"), 1,
       "le champ 9 (le numéro de la famille 1 de la ligne) n'est pas un nombre"},
      {"family zero", Patched(good, 350, "00000"), 1,
       "le champ 9 (le numéro de la famille 1 de la ligne) vaut 0"},
      {"marriage text", Patched(good, 202, "LE "), 1,
       "le champ 7 (le mariage de la famille 1 de la ligne) n'est pas « le », une date, « à » et "
       "un lieu"},
      {"marriage without a", Patched(good, 216, "a"), 1,
       "le champ 7 (le mariage de la famille 1 de la ligne) n'est pas"},
      {"unused slot with a spouse", Patched(good, 433, "X"), 1,
       "le champ 12 (le numéro de la famille 2 de la ligne) est vide, mais la famille a un mariage "
       "ou un conjoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GedcomTxt txt = ParseGedcomTxt(c.text);
    EXPECT_EQ(txt.bad_line, c.line);
    EXPECT_NE(txt.problem.find(c.problem), std::string::npos) << txt.problem;
    EXPECT_TRUE(txt.persons.empty());
  }
}

}  // namespace
