// One GEDCOM line read into level, identifier, tag and value; physical lines split at any of
// the three line ends.
#include "import/gedcom_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GedcomLine, ReadsTheStandardAndTheUsualDepartures) {
  struct Case {
    std::string text;
    LineKind kind;
    int level;
    std::string xref, tag, value;
  };
  // The level has at most two digits: 12 is read, 100 is refused. The identifier keeps its at
  // signs and needs something between them, so "@@" is bad. Doubled at signs in a value stay
  // doubled at this stage. The byte order mark is a separate literal because the "0" after it
  // would otherwise be taken as one more digit of the hexadecimal escape.
  const std::vector<Case> cases = {
      {"0 HEAD", LineKind::kLine, 0, "", "HEAD", ""},
      {"0 @I1@ INDI", LineKind::kLine, 0, "@I1@", "INDI", ""},
      {"1 NAME Jean /Dupont/", LineKind::kLine, 1, "", "NAME", "Jean /Dupont/"},
      {"2 DATE 12 JAN 1850", LineKind::kLine, 2, "", "DATE", "12 JAN 1850"},
      {"  \t2 PLAC Rouen", LineKind::kLine, 2, "", "PLAC", "Rouen"},  // indented
      {"1  SEX   M", LineKind::kLine, 1, "", "SEX", "  M"},           // value after one blank
      {"3 CONC  suite", LineKind::kLine, 3, "", "CONC", " suite"},    // leading space kept
      {"1 NOTE ", LineKind::kLine, 1, "", "NOTE", ""},
      {"1 _UID 12AB", LineKind::kLine, 1, "", "_UID", "12AB"},
      {"1 name Jean", LineKind::kLine, 1, "", "name", "Jean"},
      {"1 EMAIL a@@b.fr", LineKind::kLine, 1, "", "EMAIL", "a@@b.fr"},
      {"12 X y", LineKind::kLine, 12, "", "X", "y"},
      {"1 NOTE " + std::string(5000, 'x'), LineKind::kLine, 1, "", "NOTE", std::string(5000, 'x')},
      {"\xEF\xBB\xBF"
       "0 HEAD",
       LineKind::kLine, 0, "", "HEAD", ""},
      {"", LineKind::kBlank, 0, "", "", ""},
      {"   \t ", LineKind::kBlank, 0, "", "", ""},
      {"HEAD", LineKind::kBad, 0, "", "", ""},
      {"suite d'une note coupée", LineKind::kBad, 0, "", "", ""},
      {"100 X", LineKind::kBad, 0, "", "", ""},
      {"1", LineKind::kBad, 0, "", "", ""},
      {"1NAME x", LineKind::kBad, 0, "", "", ""},
      {"0 @I1 INDI", LineKind::kBad, 0, "", "", ""},
      {"0 @I1@", LineKind::kBad, 0, "", "", ""},
      {"0 @@ INDI", LineKind::kBad, 0, "", "", ""},
      {"1 NA;ME x", LineKind::kBad, 0, "", "", ""},
  };
  for (const Case& c : cases) {
    // The trace is cut to 60 bytes because one case is a line of over 5000.
    SCOPED_TRACE(c.text.substr(0, 60));
    const LineReading r = ReadGedcomLine(c.text);
    // A wrong kind ends the test here, since the fields compared below mean nothing then.
    ASSERT_EQ(r.kind, c.kind);
    if (c.kind == LineKind::kBad) {
      EXPECT_STRNE(r.problem, "");
    }
    // Blank and bad lines carry no fields to compare.
    if (c.kind != LineKind::kLine) continue;
    EXPECT_EQ(r.line.level, c.level);
    EXPECT_EQ(r.line.xref, c.xref);
    EXPECT_EQ(r.line.tag, c.tag);
    EXPECT_EQ(r.line.value, c.value);
  }
}

TEST(GedcomLine, PhysicalLinesEndAtCrLfOrCrLf) {
  // CR LF counts as one end, otherwise "a" would be followed by an empty line. The LF after
  // "d\r\n" does make one, and "e" is returned although nothing ends it.
  const std::string text = "a\r\nb\nc\rd\r\n\ne";
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) lines.emplace_back(NextPhysicalLine(text, pos));
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "e"}));
}

TEST(GedcomLine, DoubledAtSignsAndTags) {
  // Each pair becomes one sign, so four give two, and a single one is left alone.
  EXPECT_EQ(UnescapeAt("a@@b @@@@ @x"), "a@b @@ @x");
  // Tags compare without regard to case but over their whole length: a longer tag with the same
  // beginning is another tag.
  EXPECT_TRUE(TagIs("Birt", "BIRT"));
  EXPECT_FALSE(TagIs("BIRTH", "BIRT"));
}

}  // namespace
