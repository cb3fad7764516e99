// What the records hold: names, the person texts, family references, sex, the family fields,
// the index files and the key table's order; CONC and CONT, bad lines and missing links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/person_texts.h"
#include "tests/import/import_helpers.h"

namespace {

using namespace testimport;

int16_t Int16At(const std::string& s, size_t at) {
  // Low byte first: 0x0A then 0x01 gives 266. The casts matter where char is signed: a low byte
  // such as 0xA0 would otherwise be widened as a negative number and fill the high byte with ones.
  return static_cast<int16_t>(static_cast<unsigned char>(s[at]) |
                              (static_cast<unsigned char>(s[at + 1]) << 8));
}

// The widths checked here cover both records with no gap: 20 + 30 + 40 + 60 + 60 + 30 + 25 + 1 =
// 266 bytes for a person, and 15 + 10 + 60 + 75 = 160 for a family. Changing one width moves the
// fields after it.
TEST(Records, PersonAndFamilyFieldsByteForByte) {
  const ImportResult r = Import(Gedcom(
      "0 @I1@ INDI\n1 NAME Jean   Pierre /Durand/ fils\n1 SEX M\n1 BIRT\n2 DATE 12 MAY 1840\n"
      "2 PLAC Lyon, Rhône, France\n1 DEAT\n2 DATE 3 JAN 1900\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Marie /Martin/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 12 MAY 1870\n"
      "2 PLAC Lyon, , Rhône, France\n"));
  // Status and sizes are asserted, not just expected, because the reads below rely on two whole
  // person records and one family record.
  ASSERT_EQ(r.status, ImportStatus::kDone);
  ASSERT_EQ(r.images.dat.size(), 2u * 266);
  ASSERT_EQ(r.images.dft.size(), 160u);
  const std::string p1 = PersonBytes(r, 1);
  EXPECT_EQ(Field(p1, 0, 20), "1" + std::string(19, ' '));
  EXPECT_EQ(Field(p1, kName1, 30), "DURAND" + std::string(24, ' '));
  // The given names are what stands outside the slashes, on both sides, with runs of blanks
  // reduced to one.
  EXPECT_EQ(Text(p1, kName2, 40), "Jean Pierre fils");
  EXPECT_EQ(Text(p1, kText1, 60), "né le 12/05/1840 à Lyon");
  EXPECT_EQ(Text(p1, kText2, 60), "décédé le 03/01/1900");
  EXPECT_EQ(Field(p1, 210, 30), std::string(30, ' '));
  EXPECT_EQ(Field(p1, kRefs, 25), "1" + std::string(24, ' '));
  EXPECT_EQ(Field(p1, kSex, 1), "M");
  EXPECT_EQ(Field(PersonBytes(r, 2), kSex, 1), "F");

  const std::string f1 = FamilyBytes(r, 1);
  // Three slots of five characters: the first stays blank, then husband 1 and wife 2, each number
  // aligned left.
  EXPECT_EQ(Field(f1, 0, kDate), std::string(5, ' ') + "1    2    ");
  EXPECT_EQ(Field(f1, kDate, 10), "12/05/1870");
  // A family keeps the whole place and drops its empty part, whereas the person's text above keeps
  // only the first part, Lyon.
  EXPECT_EQ(Text(f1, kPlace, 60), "Lyon, Rhône, France");
  EXPECT_EQ(Field(f1, 85, 75), std::string(75, ' '));

  // Index files: key count, record length, entry count, keys, record numbers 1..N.
  const std::string& inx = r.images.inx;
  // 6 bytes of header, then 13 per key (11 of text and a 2-byte record number), then 2 per record:
  // 6 + 26 + 4 = 36. The fixed offsets below follow from this, so the second key starts at 6 + 13
  // = 19.
  ASSERT_EQ(inx.size(), 6u + 13 * 2 + 2 * 2);
  EXPECT_EQ(Int16At(inx, 0), 2);
  EXPECT_EQ(Int16At(inx, 2), 266);
  EXPECT_EQ(Int16At(inx, 4), 2);
  EXPECT_EQ(inx.substr(6, 11), "DURAND     ");
  EXPECT_EQ(Int16At(inx, 17), 1);
  EXPECT_EQ(inx.substr(19, 11), "MARTIN     ");
  EXPECT_EQ(Int16At(inx, 30), 2);
  EXPECT_EQ(Int16At(inx, 32), 1);
  EXPECT_EQ(Int16At(inx, 34), 2);
  // The family index has no keys: key count 0, record length 160 (A0 00), one entry, then record
  // number 1. The length 8 must be given, as a string made from the literal alone would end at its
  // first zero byte.
  EXPECT_EQ(r.images.ifx, std::string("\0\0\xA0\0\x01\0\x01\0", 8));
}

TEST(Records, NamesFromSlashesOrTheirParts) {
  struct Case {
    std::string name_lines;
    std::string surname, given;
  };
  // Without slashes nothing is taken as a surname, and an unclosed slash runs to the end of the
  // value. GIVN and SURN fill what NAME leaves empty, and a second NAME changes nothing. Capitals
  // that code page 437 lacks lose their accent or are spelled out (È to E, Œ to OE), while the
  // lower-case é and è of Hélène stay. A doubled @ stands for one.
  const std::vector<Case> cases = {
      {"1 NAME Jean /Dupont/\n", "DUPONT", "Jean"},
      {"1 NAME /de la Tour/\n", "DE LA TOUR", ""},
      {"1 NAME Jean Dupont\n", "", "Jean Dupont"},
      {"1 NAME Jean /Dupont\n", "DUPONT", "Jean"},
      {"1 NAME /Dupont/\n2 GIVN Jean\n", "DUPONT", "Jean"},
      {"1 NAME\n2 GIVN Jean\n2 SURN Dupont\n", "DUPONT", "Jean"},
      {"1 NAME Jean /Dupont/\n1 NAME Johannes /Dupontius/\n", "DUPONT", "Jean"},
      {"1 NAME Hélène /Lefèvre-Œillet/\n", "LEFEVRE-OEILLET", "Hélène"},
      {"1 NAME Jean /Du@@pont/\n", "DU@PONT", "Jean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name_lines);
    const ImportResult r = Import(Gedcom("0 @I1@ INDI\n" + c.name_lines));
    EXPECT_EQ(Text(PersonBytes(r, 1), kName1, 30), c.surname);
    EXPECT_EQ(Text(PersonBytes(r, 1), kName2, 40), c.given);
  }
}

TEST(Records, LongNamesAndTextsAreCutAtAWordAndCounted) {
  const ImportResult r = Import(
      Gedcom("0 @I1@ INDI\n1 NAME Marie Joséphine Rose Eugénie Hortense Adélaïde "
             "/Tascher de la Pagerie de Beauharnais/\n1 SEX F\n1 BIRT\n2 DATE BET 12 JAN 1763 AND "
             "23 JUN 1763\n2 PLAC Les Trois-Îlets\n"));
  const std::string p = PersonBytes(r, 1);
  // 24 characters: the next word, BEAUHARNAIS, would bring it to 36, past the 30 of the field.
  EXPECT_EQ(Text(p, kName1, 30), "TASCHER DE LA PAGERIE DE");
  EXPECT_EQ(Text(p, kName2, 40), "Marie Joséphine Rose Eugénie Hortense");
  EXPECT_EQ(Text(p, kText1, 60), "née entre le 12/01/1763 et le 23/06/1763 aux Trois-Ilets");
  // Counted per field, not per person: the surname and the given names of this one person make 2.
  EXPECT_EQ(r.report.records.names_cut, 2);
  EXPECT_EQ(r.report.records.texts_cut, 0);

  bool cut = false;
  // The first 12 characters end inside the second word, so the cut goes back to the blank after
  // 10.
  EXPECT_EQ(CutAtWord("abcdefghij klmnop", 12, &cut), "abcdefghij");
  EXPECT_TRUE(cut);
  EXPECT_EQ(CutAtWord("abcdefghijklmnop", 12, &cut), "abcdefghijkl");   // no word end: hard cut
  EXPECT_EQ(CutAtWord("ab cdefghijklmnop", 12, &cut), "ab cdefghijk");  // too early: hard cut
  // The blank at position 6 is far enough along to cut at, unlike the one at position 2 in the
  // case above, and the comma left at the end is dropped too.
  EXPECT_EQ(CutAtWord("Rouen, Seine-Maritime", 12, &cut), "Rouen");
  // Exactly 12 characters is not a cut. The flag was true before this call, so the check below
  // also shows that CutAtWord resets it and does not only raise it.
  EXPECT_EQ(CutAtWord("exactly 12 c", 12, &cut), "exactly 12 c");
  EXPECT_FALSE(cut);
}

TEST(Records, PersonTextsInFrench) {
  struct Case {
    std::string events;
    char sex;
    std::string text1, text2;
  };
  // The first text comes from the birth, or from the baptism when the birth says nothing; a birth
  // with only a place still wins. The second does the same with death and burial, but a bare DEAT
  // already says "décédé", whereas a bare BIRT says nothing. Unknown sex takes the masculine form.
  // A date phrase in brackets is left out and the place kept. A republican date is converted: 5
  // Brumaire of year 2 is 26/10/1793.
  const std::vector<Case> cases = {
      {"1 BIRT\n2 DATE 14 FEB 1788\n2 PLAC Rouen\n", 'M', "né le 14/02/1788 à Rouen", ""},
      {"1 BIRT\n2 DATE ABT 1790\n", 'F', "née vers 1790", ""},
      {"1 DEAT\n2 DATE 11 MAR 1815\n2 PLAC Évreux, Eure\n", 'F', "",
       "décédée le 11/03/1815 à Évreux"},
      {"1 DEAT Y\n", 'M', "", "décédé"},
      {"1 DEAT\n", 'F', "", "décédée"},
      {"1 BIRT\n", 'M', "", ""},
      {"1 CHR\n2 DATE 3 JUN 1755\n2 PLAC Le Havre\n", 'F', "baptisée le 03/06/1755 au Havre", ""},
      {"1 BAPM\n2 DATE 1755\n", 'M', "baptisé en 1755", ""},
      {"1 BIRT\n2 PLAC Rouen\n1 CHR\n2 DATE 3 JUN 1755\n", 'M', "né à Rouen", ""},
      {"1 BURI\n2 DATE AFT 1820\n2 PLAC Les Andelys\n", 'F', "", "inhumée après 1820 aux Andelys"},
      {"1 DEAT\n2 DATE 1820\n1 BURI\n2 DATE 1821\n", 'M', "", "décédé en 1820"},
      {"1 DEAT\n2 DATE BEF MAR 1820\n", ' ', "", "décédé avant mars 1820"},
      {"1 DEAT\n2 DATE AUG 1820\n", 'M', "", "décédé en août 1820"},
      {"1 BIRT\n2 DATE FROM 1790 TO 1792\n", 'M', "né entre 1790 et 1792", ""},
      {"1 BIRT\n2 DATE (pendant la Terreur)\n2 PLAC Nantes\n", 'M', "né à Nantes", ""},
      {"1 BIRT\n2 DATE @#DFRENCH R@ 5 BRUM 2\n2 PLAC Paris\n", 'F', "née le 26/10/1793 à Paris",
       ""},
      {"1 BIRT\n1 BIRT\n2 DATE 1800\n", 'M', "né en 1800",
       ""},  // the first one that says something
      {"1 BIRT\n2 DATE 1800\n1 BIRT\n2 DATE 1801\n", 'M', "né en 1800", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.events);
    // A blank sex means no SEX line at all, and the field is then expected to hold a blank.
    const std::string sex = c.sex == ' ' ? "" : std::string("1 SEX ") + c.sex + "\n";
    const ImportResult r = Import(Gedcom("0 @I1@ INDI\n1 NAME A /B/\n" + sex + c.events));
    const std::string p = PersonBytes(r, 1);
    EXPECT_EQ(Text(p, kText1, 60), c.text1);
    EXPECT_EQ(Text(p, kText2, 60), c.text2);
    EXPECT_EQ(Field(p, kSex, 1), std::string(1, c.sex));
  }
}

// Either letter case is accepted and stored as a capital; other values, and an empty one, leave
// the field blank.
TEST(Records, SexFieldFromEachValue) {
  for (const auto& [value, sex] : std::vector<std::pair<std::string, std::string>>{
           {"M", "M"}, {"F", "F"}, {"m", "M"}, {"f", "F"}, {"U", " "}, {"X", " "}, {"", " "}}) {
    const ImportResult r = Import(Gedcom("0 @I1@ INDI\n1 SEX " + value + "\n"));
    EXPECT_EQ(Field(PersonBytes(r, 1), kSex, 1), sex) << value;
  }
}

// The order uses the given names although the 11-character key does not hold them: Anne, Émile and
// the two Pauls share the key MARTIN, yet come out as records 3, 5, 1, 6.
TEST(Records, TheKeyTableIsSortedBySurnameThenGivenNames) {
  const ImportResult r =
      Import(Gedcom("0 @I1@ INDI\n1 NAME Paul /Martin/\n1 FAMC @F1@\n"
                    "0 @I2@ INDI\n1 NAME Zoé /Écuyer/\n1 FAMC @F1@\n"
                    "0 @I3@ INDI\n1 NAME Anne /martin/\n1 FAMC @F1@\n"
                    "0 @I4@ INDI\n1 NAME Albert /Durand-Villeneuve de Saint-Ouen/\n1 FAMC @F1@\n"
                    "0 @I5@ INDI\n1 NAME Émile /Martin/\n1 FAMC @F1@\n"
                    "0 @I6@ INDI\n1 NAME Paul /Martin/\n1 FAMC @F1@\n"
                    "0 @F1@ FAM\n"));
  // Accents and letter case do not change the order; equal names keep their number order.
  std::vector<std::pair<std::string, int>> keys;
  // Entry k has its key at 6 + 13k and its record number 11 bytes later, at 17 + 13k.
  for (int k = 0; k < 6; ++k)
    keys.emplace_back(r.images.inx.substr(6 + 13 * k, 11), Int16At(r.images.inx, 17 + 13 * k));
  // É is byte 0x90 and would sort after M by value, but it is ordered as E, between D and M. Its
  // literal is split because a C right after \x90 would be read as another hexadecimal digit.
  const std::vector<std::pair<std::string, int>> expected = {{"DURAND-VILL", 4},
                                                             {"\x90"
                                                              "CUYER     ",
                                                              2},
                                                             {"MARTIN     ", 3},
                                                             {"MARTIN     ", 5},
                                                             {"MARTIN     ", 1},
                                                             {"MARTIN     ", 6}};
  EXPECT_EQ(keys, expected);
}

// The husband is person 1 and the wives are persons 2 to 8, so the wife of family 6 is person 7.
TEST(Records, FamilyReferencesInFileOrderAndBeyondFive) {
  std::string text = "0 @I1@ INDI\n1 NAME Barbe /Bleue/\n1 SEX M\n";
  for (int f = 1; f <= 7; ++f) text += "1 FAMS @F" + std::to_string(f) + "@\n";
  std::string families;
  for (int f = 1; f <= 7; ++f) {
    text += "0 @W" + std::to_string(f) + "@ INDI\n1 SEX F\n1 FAMS @F" + std::to_string(f) + "@\n";
    families +=
        "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I1@\n1 WIFE @W" + std::to_string(f) + "@\n";
  }
  const ImportResult r = Import(Gedcom(text + families));
  EXPECT_EQ(Field(PersonBytes(r, 1), kRefs, 25), "1    2    3    4    5    ");
  // Seven references less the five slots of 5 characters leaves 2 dropped, all from one person.
  EXPECT_EQ(r.report.records.references_beyond_five, 2);
  EXPECT_EQ(r.report.records.persons_beyond_five, 1);
  EXPECT_EQ(r.images.dft.size(), 7u * 160);
  // Family 6 still names its spouses: only the sixth reference does not fit.
  EXPECT_EQ(Field(FamilyBytes(r, 6), kHusband, 10), "1    7    ");
}

TEST(Records, LinksFromEitherSideAndMissingOnes) {
  // The family names its spouses and child; the persons do not name it back, and one person's
  // FAMS and FAMC name families that do not exist.
  const ImportResult r =
      Import(Gedcom("0 @I1@ INDI\n1 SEX M\n1 FAMS @F9@\n"
                    "0 @I2@ INDI\n1 SEX F\n1 FAMS @F1@\n"
                    "0 @I3@ INDI\n1 FAMC @F8@\n"
                    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I3@\n1 CHIL @I7@\n1 WIFE @VOID@\n"));
  // I1 names only the absent F9; this reference comes from the HUSB line of F1.
  EXPECT_EQ(Field(PersonBytes(r, 1), kRefs, 5), "1    ");
  EXPECT_EQ(Field(PersonBytes(r, 2), kRefs, 5), "1    ");  // the wife, from her FAMS
  EXPECT_EQ(Field(FamilyBytes(r, 1), kHusband, 10), "1    2    ");
  // The three are I7, F9 and F8. @VOID@ is a deliberate "nobody" and is not counted as missing.
  EXPECT_EQ(r.report.missing_links.count, 3);
  ASSERT_EQ(r.report.missing_links.first.size(), 3u);
  EXPECT_EQ(r.report.missing_links.first[0].line, 16);  // CHIL @I7@
  EXPECT_EQ(r.report.missing_links.first[1].line, 7);   // FAMS @F9@
  EXPECT_EQ(r.report.missing_links.first[2].line, 12);  // FAMC @F8@
  EXPECT_NE(r.report.missing_links.first[0].text.find("@I7@"), std::string::npos);
}

// CONC joins with nothing in between, so a blank must be part of its value: of the two after the
// tag in "CONC  1788", the first is the separator and the second keeps "14 FEB" apart from "1788".
// CONT starts a new line, which a one-line text shows as a blank.
TEST(Records, ConcAndContJoinValues) {
  const ImportResult r = Import(Gedcom(
      "0 @I1@ INDI\n1 NAME Jean-Ba\n2 CONC ptiste /Le\n2 CONC fèvre/\n1 BIRT\n2 DATE 14 FEB\n"
      "3 CONC  1788\n2 PLAC Saint-Germain-\n3 CONC en-Laye\n1 DEAT\n2 PLAC Paris\n3 CONT Seine\n"
      "1 NOTE une note\n2 CONC  suite\n"));
  const std::string p = PersonBytes(r, 1);
  EXPECT_EQ(Text(p, kName1, 30), "LEFEVRE");
  EXPECT_EQ(Text(p, kName2, 40), "Jean-Baptiste");
  EXPECT_EQ(Text(p, kText1, 60), "né le 14/02/1788 à Saint-Germain-en-Laye");
  EXPECT_EQ(Text(p, kText2, 60), "décédé à Paris Seine");
}

TEST(Records, BadLinesAreReportedWithTheirNumberAndSkipped) {
  const ImportResult r =
      Import(Gedcom("0 @I1@ INDI\n1 NAME Jean /Dupont/\n1 NOTE une note\ncoupée en deux\n1 SEX M\n"
                    "3 DATE 1800\n1 BIRT\n2 DATE 1801\n\n   \n0 @I2 INDI\n1 NAME Perdu /Perdu/\n"));
  EXPECT_EQ(r.status, ImportStatus::kDone);
  EXPECT_EQ(r.report.bad_lines.count, 3);
  ASSERT_EQ(r.report.bad_lines.first.size(), 3u);
  EXPECT_EQ(r.report.bad_lines.first[0].line, 8);
  EXPECT_NE(r.report.bad_lines.first[0].text.find("coupée en deux"), std::string::npos);
  EXPECT_EQ(r.report.bad_lines.first[1].line, 10);  // a level jump
  EXPECT_EQ(r.report.bad_lines.first[2].line, 15);  // an identifier without its closing @
  const std::string p = PersonBytes(r, 1);
  EXPECT_EQ(Field(p, kSex, 1), "M");
  // The skipped "3 DATE 1800" leaves no trace; the date comes from the birth that follows it.
  EXPECT_EQ(Text(p, kText1, 60), "né en 1801");
  // The bad INDI line opened no record: its NAME went to nobody.
  EXPECT_EQ(r.report.persons_read, 1);
}

// The last line has no line end either, and its value must still reach the record.
TEST(Records, AFileWithoutItsTrailerIsReadToItsEnd) {
  const ImportResult r =
      Import("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jean /Dupont/\n0 @I2@ INDI\n1 SEX F");
  EXPECT_EQ(r.report.persons_read, 2);
  EXPECT_FALSE(r.report.trailer);
  EXPECT_EQ(Field(PersonBytes(r, 2), kSex, 1), "F");
  // Lines after the trailer are not read.
  EXPECT_EQ(Import(Gedcom("0 @I1@ INDI\n") + "0 @I2@ INDI\n").report.persons_read, 1);
}

// The first line that is not blank must be a level 0 HEAD without an identifier; a HEAD further
// down does not make up for it. The PNG bytes need their length, 16, because they contain zeros.
TEST(Records, WhatIsNotGedcom) {
  for (const std::string& bytes :
       {std::string(), std::string("hello\n"), std::string("1 HEAD\n"), std::string("0 @H@ HEAD\n"),
        std::string("0 INDI\n0 HEAD\n"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        std::string("{\"head\": 1}")}) {
    EXPECT_EQ(Import(bytes).status, ImportStatus::kNotGedcom) << bytes;
  }
  // Blank lines and indentation before the header are allowed, and a header alone is enough to be
  // read as GEDCOM.
  EXPECT_EQ(Import("\n\n  0 HEAD\n").status, ImportStatus::kDone);
}

TEST(Records, DatesNotUnderstoodAreCountedWithTheirLines) {
  const ImportResult r = Import(
      Gedcom("0 @I1@ INDI\n1 BIRT\n2 DATE vers l'an mil\n1 DEAT\n2 DATE 31 APR 1850\n"
             "0 @F1@ FAM\n1 HUSB @I1@\n1 MARR\n2 DATE @#DHEBREW@ 1 TSH 5600\n2 PLAC Metz\n"));
  EXPECT_EQ(r.report.records.dates_not_understood.count, 3);
  ASSERT_EQ(r.report.records.dates_not_understood.first.size(), 3u);
  EXPECT_EQ(r.report.records.dates_not_understood.first[0].line, 7);
  EXPECT_EQ(r.report.records.dates_not_understood.first[0].text, "vers l'an mil");
  // The event survives its unreadable date: only the date is missing from the text.
  EXPECT_EQ(Text(PersonBytes(r, 1), kText2, 60), "décédé");
  // A marriage date that is there but unreadable is the unknown date; none at all is blank.
  EXPECT_EQ(Field(FamilyBytes(r, 1), kDate, 10), "\?\?/\?\?/\?\?\?\?");
  EXPECT_EQ(Field(FamilyBytes(Import(Gedcom("0 @F1@ FAM\n1 MARR\n")), 1), kDate, 10),
            std::string(10, ' '));
}

}  // namespace
