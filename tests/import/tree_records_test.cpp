// The whole tree's persons: their events and attributes with all they hold, their names with
// the parts, in any script, their sex, identifiers and restrictions; and the header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/import/import_helpers.h"
#include "tests/support/generated_family.h"
#include "tests/support/tree_checks.h"

namespace {

using namespace testimport;

// Imports short GEDCOM texts and checks the persons, families and header of the tree that results.
// Most tests pass bare records through TreeOf, which keeps only the tree; those about the header
// or the numbering call Import with a complete text, since they need their own header, a start
// person or the records' bytes. Events point to places, notes, sources and media by position in
// the tree's lists, so a test follows the position to reach the content. Tags reduces a list of
// events to one string, which checks presence and order together.
tree::FamilyTree TreeOf(const std::string& records) {
  return ImportTree(records).tree;
}

std::string Tags(const std::vector<tree::Event>& events) {
  std::string s;
  for (const tree::Event& e : events) s += (s.empty() ? "" : " ") + e.tag;
  return s;
}

TEST(TreeEvents, EveryEventAndAttributeOfAPersonAndOfAFamilyIsKeptInFileOrder) {
  const std::vector<std::string> person_tags = {
      "BIRT", "CHR",  "BAPM", "DEAT", "BURI", "CREM", "ADOP", "BARM", "BASM", "BLES",
      "CHRA", "CONF", "FCOM", "ORDN", "NATU", "EMIG", "IMMI", "CENS", "PROB", "WILL",
      "GRAD", "RETI", "EVEN", "CAST", "DSCR", "EDUC", "IDNO", "NATI", "NCHI", "NMR",
      "OCCU", "PROP", "RELI", "RESI", "SSN",  "TITL", "FACT"};
  const std::vector<std::string> family_tags = {"ANUL", "CENS", "DIV",  "DIVF", "ENGA", "MARB",
                                                "MARC", "MARR", "MARL", "MARS", "RESI", "EVEN"};
  // The input and the expected tags are built in the same loops, so a tag added to a list above is
  // tested without further change.
  std::string person = "0 @I1@ INDI\n", family = "0 @F1@ FAM\n", expected_person, expected_family;
  for (const std::string& tag : person_tags) {
    // Every event has a value and a date here, while those of the family have only a place, so
    // both shapes pass through the import.
    person += "1 " + tag + " valeur " + tag + "\n2 DATE 1850\n";
    expected_person += (expected_person.empty() ? "" : " ") + tag;
  }
  for (const std::string& tag : family_tags) {
    family += "1 " + tag + "\n2 PLAC Rouen\n";
    expected_family += (expected_family.empty() ? "" : " ") + tag;
  }
  // A tag in lower case is the same tag; the tree says it in upper case.
  const tree::FamilyTree t = TreeOf(person + "1 occu Marin\n" + family);
  ASSERT_EQ(t.persons.size(), 1u);
  // The lower-case "occu" comes after all the others and must be the last event, a second OCCU
  // beside the first rather than merged with it.
  EXPECT_EQ(Tags(t.persons[0].events), expected_person + " OCCU");
  EXPECT_EQ(t.persons[0].events[0].value, "valeur BIRT");
  EXPECT_EQ(t.persons[0].events[0].date.text, "1850");
  EXPECT_EQ(t.persons[0].events.back().value, "Marin");
  ASSERT_EQ(t.families.size(), 1u);
  EXPECT_EQ(Tags(t.families[0].events), expected_family);
  EXPECT_EQ(t.places[t.families[0].events[0].place].name, "Rouen");
}

TEST(TreeEvents, ACustomEventIsKeptWhenItHasADateOrAPlace) {
  // A tag with an underscore counts as an event only if a date or place says so. The value of
  // _PHOTO and the note of _STAT are not enough, and neither is the empty DATE of _DEPART. BIRT, a
  // standard tag, stands between them to show that the order survives the omissions.
  const tree::FamilyTree t = TreeOf(
      "0 @I1@ INDI\n1 _MILT\n2 DATE 1914\n1 _PHOTO portrait.jpg\n1 _MILT\n2 PLAC Verdun\n"
      "1 _STAT Vivant\n2 NOTE rien de daté\n1 BIRT\n2 DATE 1890\n1 _DEPART\n2 DATE\n"
      "0 @F1@ FAM\n1 _SEPR\n2 DATE 1920\n1 _NOTHING\n");
  EXPECT_EQ(Tags(t.persons[0].events), "_MILT _MILT BIRT");
  EXPECT_EQ(t.persons[0].events[0].date.text, "1914");
  EXPECT_EQ(t.places[t.persons[0].events[1].place].name, "Verdun");
  EXPECT_EQ(t.persons[0].events[2].date.text, "1890");
  EXPECT_EQ(Tags(t.families[0].events), "_SEPR");
}

TEST(TreeEvents, AnEventHoldsItsDetailsAsWritten) {
  // The value runs over a CONC line, the date is given twice and two events share one place, so
  // the joining, the choice and the sharing are each checked below.
  const tree::FamilyTree t = TreeOf(
      "0 @I1@ INDI\n1 EVEN Bal des\n2 CONC  conscrits\n2 TYPE Fête\n2 DATE ABT 12 JUL 1850\n"
      "2 DATE 1851\n2 PLAC Bolbec, Seine-Maritime, , France\n2 AGE 20y\n2 CAUS Mariage du "
      "maire\n2 RESN Confidential\n2 NOTE Vu dans\n3 CONT le journal\n2 SOUR @S1@\n3 PAGE p. 12\n"
      "2 OBJE\n3 FILE bal.jpg\n1 RESI\n2 PLAC Bolbec, Seine-Maritime, , France\n"
      "0 @S1@ SOUR\n1 TITL Le Journal de Bolbec\n");
  const tree::Event& e = t.persons[0].events[0];
  EXPECT_EQ(e.tag, "EVEN");
  EXPECT_EQ(e.value, "Bal des conscrits");
  EXPECT_EQ(e.type, "Fête");
  EXPECT_EQ(e.date.text, "ABT 12 JUL 1850");  // the first DATE
  EXPECT_EQ(e.date.modifier, tree::DateModifier::kAbout);
  EXPECT_EQ(e.age, "20y");
  EXPECT_EQ(e.cause, "Mariage du maire");
  // Restrictions are stored in lower case, whereas the value, type and cause keep their writing.
  EXPECT_EQ(e.restriction, "confidential");
  ASSERT_EQ(e.notes.size(), 1u);
  EXPECT_EQ(t.notes[e.notes[0]].text, "Vu dans\nle journal");
  EXPECT_EQ(t.notes[e.notes[0]].xref, "");
  ASSERT_EQ(e.citations.size(), 1u);
  EXPECT_EQ(t.sources[e.citations[0].source].title, "Le Journal de Bolbec");
  EXPECT_EQ(e.citations[0].page, "p. 12");
  ASSERT_EQ(e.media.size(), 1u);
  EXPECT_EQ(t.media[e.media[0]].file, "bal.jpg");
  // One place per distinct value, its parts the smallest first, an empty part kept.
  ASSERT_EQ(t.places.size(), 1u);
  // RESI names the same place in the same words, so both events hold one position. The two commas
  // with a blank between them still yield a part, which keeps France in fourth position.
  EXPECT_EQ(t.persons[0].events[1].place, e.place);
  EXPECT_EQ(t.places[0].parts,
            (std::vector<std::string>{"Bolbec", "Seine-Maritime", "", "France"}));
}

TEST(TreeNames, PartsFromTheSubLinesElseFromTheValue) {
  struct Case {
    std::string lines;
    std::string full, given, surname, prefix, name_prefix, suffix, nickname;
  };
  // Without sub-lines, the slashes divide the value: given name before, surname between, suffix
  // after. A sub-line wins over the value, and a prefix given on its own is taken off the part it
  // opens: "Dr Jean" with NPFX Dr leaves "Jean", and "de La Fontaine" with SPFX de leaves "La
  // Fontaine". A value without slashes is all given name, a doubled @ is read as one, and an empty
  // value leaves the full name empty even when GIVN and SURN fill the parts.
  const std::vector<Case> cases = {
      {"1 NAME Jean /Dupont/\n", "Jean /Dupont/", "Jean", "Dupont", "", "", "", ""},
      {"1 NAME Jean /de La Fontaine/ Jr\n", "Jean /de La Fontaine/ Jr", "Jean", "de La Fontaine",
       "", "", "Jr", ""},
      {"1 NAME Jean /de La Fontaine/\n2 SPFX de\n", "Jean /de La Fontaine/", "Jean", "La Fontaine",
       "de", "", "", ""},
      {"1 NAME Dr Jean /Dupont/\n2 NPFX Dr\n2 NICK Jeannot\n", "Dr Jean /Dupont/", "Jean", "Dupont",
       "", "Dr", "", "Jeannot"},
      {"1 NAME Jean Pierre /Dupont/\n2 GIVN Jean-Pierre\n2 SURN DUPONT\n2 NSFX fils\n",
       "Jean Pierre /Dupont/", "Jean-Pierre", "DUPONT", "", "", "fils", ""},
      {"1 NAME Jean Dupont\n", "Jean Dupont", "Jean Dupont", "", "", "", "", ""},
      {"1 NAME\n2 GIVN Jean\n2 SURN Dupont\n", "", "Jean", "Dupont", "", "", "", ""},
      {"1 NAME Jean /Du@@pont/\n", "Jean /Du@pont/", "Jean", "Du@pont", "", "", "", ""},
      {"1 NAME Ελένη /Παπαδοπούλου/\n", "Ελένη /Παπαδοπούλου/", "Ελένη", "Παπαδοπούλου", "", "", "",
       ""},
      {"1 NAME Анна /Каренина/\n", "Анна /Каренина/", "Анна", "Каренина", "", "", "", ""},
      {"1 NAME 美咲 /佐藤/\n", "美咲 /佐藤/", "美咲", "佐藤", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const tree::FamilyTree t = TreeOf("0 @I1@ INDI\n" + c.lines);
    ASSERT_EQ(t.persons[0].names.size(), 1u);
    const tree::PersonName& n = t.persons[0].names[0];
    EXPECT_EQ(n.full, c.full);
    EXPECT_EQ(n.given, c.given);
    EXPECT_EQ(n.surname, c.surname);
    EXPECT_EQ(n.surname_prefix, c.prefix);
    EXPECT_EQ(n.name_prefix, c.name_prefix);
    EXPECT_EQ(n.suffix, c.suffix);
    EXPECT_EQ(n.nickname, c.nickname);
  }
}

TEST(TreeNames, EveryNameInFileOrderWithItsTypeVariantsAndCitations) {
  const tree::FamilyTree t = TreeOf(
      "0 @I1@ INDI\n1 NAME Ελένη /Παπαδοπούλου/\n2 ROMN Eleni /Papadopoulou/\n3 TYPE ELOT 743\n"
      "2 FONE Eléni /Papadopoúlou/\n2 SOUR @S1@\n3 PAGE acte 12\n1 NAME Hélène /Lefèvre/\n"
      "2 TYPE married\n0 @S1@ SOUR\n1 TITL État civil\n");
  const auto& names = t.persons[0].names;
  // Two NAME lines give four names: each ROMN or FONE becomes an entry of its own directly after
  // the name it belongs to, before the next NAME.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0].full, "Ελένη /Παπαδοπούλου/");
  EXPECT_EQ(names[0].type, "");
  ASSERT_EQ(names[0].citations.size(), 1u);
  EXPECT_EQ(names[0].citations[0].page, "acte 12");
  EXPECT_EQ(names[1].full, "Eleni /Papadopoulou/");
  // The type of a variant is its tag in lower case followed by its TYPE, if there is one; the FONE
  // below has none and is just "fone". A plain name has its TYPE alone.
  EXPECT_EQ(names[1].type, "romn ELOT 743");
  EXPECT_EQ(names[1].surname, "Papadopoulou");
  EXPECT_EQ(names[2].type, "fone");
  EXPECT_EQ(names[3].type, "married");
  EXPECT_EQ(names[3].surname, "Lefèvre");
}

TEST(TreePersons, SexIdentifiersAndRestriction) {
  struct Case {
    std::string lines;
    char sex;
    std::string uid, restriction;
  };
  // The first letter decides, in either case: "f" is F and "Male" is M. An X is stored as U, while
  // a person with no SEX line has a space, so unknown and unstated can be told apart. The
  // identifier is read from _UID as well as UID.
  const std::vector<Case> cases = {
      {"1 SEX M\n1 _UID 1A2B\n", 'M', "1A2B", ""},
      {"1 SEX f\n1 UID 0c7e\n1 RESN CONFIDENTIAL\n", 'F', "0c7e", "confidential"},
      {"1 SEX U\n1 RESN locked\n", 'U', "", "locked"},
      {"1 SEX X\n", 'U', "", ""},
      {"1 SEX Male\n", 'M', "", ""},
      {"1 RESN privacy\n", ' ', "", "privacy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const tree::FamilyTree t = TreeOf("0 @I1@ INDI\n" + c.lines);
    EXPECT_EQ(t.persons[0].sex, c.sex);
    EXPECT_EQ(t.persons[0].uid, c.uid);
    EXPECT_EQ(t.persons[0].restriction, c.restriction);
    EXPECT_EQ(t.persons[0].xref, "@I1@");
    EXPECT_EQ(t.persons[0].line, 5);  // after the four lines of the header
  }
}

TEST(TreeHeader, TitleProgramVersionCharacterSetAndLanguage) {
  struct Case {
    std::string header;  // the lines after "0 HEAD"
    std::string title, program, version, language;
  };
  // The title is taken from _TITL or TITL, else from the first line of the header's note, without
  // its continuation. The program is its NAME with the version if they are given, else the value
  // of SOUR. VERS occurs under both SOUR and GEDC, and only the latter is the GEDCOM version: the
  // first case has 3.2 for the program and none for GEDCOM.
  const std::vector<Case> cases = {
      {"1 SOUR ARBRE\n2 NAME Arbre familial\n2 VERS 3.2\n1 _TITL Les Lefèvre\n1 LANG French\n",
       "Les Lefèvre", "Arbre familial 3.2", "", "French"},
      {"1 SOUR ARBRE\n1 TITL Famille Dubois\n1 GEDC\n2 VERS 7.0\n", "Famille Dubois", "ARBRE",
       "7.0", ""},
      {"1 NOTE Descendance de Jean Dubois\n2 CONT établie en 2024\n1 GEDC\n2 VERS 5.5.1\n",
       "Descendance de Jean Dubois", "", "5.5.1", ""},
      {"1 GEDC\n2 VERS 5.5\n", "", "", "5.5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // The header is written out here because it is what varies; CHAR is the same in each case and
    // must come through beside the rest.
    const ImportResult r = Import("0 HEAD\n" + c.header + "1 CHAR UTF-8\n0 TRLR\n");
    EXPECT_EQ(r.tree.header.title, c.title);
    EXPECT_EQ(r.tree.header.source_program, c.program);
    EXPECT_EQ(r.tree.header.gedcom_version, c.version);
    EXPECT_EQ(r.tree.header.language, c.language);
    EXPECT_EQ(r.tree.header.charset, "UTF-8");
  }
  EXPECT_EQ(Import(Gedcom("", "ANSEL")).tree.header.charset, "ANSEL");
}

TEST(TreeNumbers, TheFourFilesNumbersAndNameFields) {
  // The person without family comes first in the text, and the import is asked to start from @I2@,
  // so numbers that followed the file order would fail.
  const std::string text = Gedcom(
      "0 @I1@ INDI\n1 NAME Seul /Isolé/\n"
      "0 @I2@ INDI\n1 NAME Père /Lefèvre-Œillet/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @I3@ INDI\n1 NAME Ελένη /Παπαδοπούλου/\n1 SEX F\n1 FAMS @F1@\n"
      "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n0 @F2@ FAM\n");
  const ImportResult r = Import(text, "@I2@");
  const auto& p = r.tree.persons;
  // The start person gets 1, the wife 2 and the unrelated person 3, while the list itself stays in
  // file order. A position is therefore not a number, and the two must not be exchanged.
  EXPECT_EQ(p[0].number, 3);
  EXPECT_EQ(p[1].number, 1);
  EXPECT_EQ(p[2].number, 2);
  for (const tree::Person& person : p) {
    SCOPED_TRACE(person.xref);
    // The tree must repeat what the fixed-width record holds, 30 characters of surname and 40 of
    // given name, and not the fuller name read from the file.
    EXPECT_EQ(person.record_surname, Text(PersonBytes(r, person.number), kName1, 30));
    EXPECT_EQ(person.record_given, Text(PersonBytes(r, person.number), kName2, 40));
  }
  // The record's form is in capitals without accents, and Œ becomes two letters, so a name can
  // grow. Greek letters have no equivalent there: the five of Ελένη give five question marks,
  // though the names of the tree keep them.
  EXPECT_EQ(p[1].record_surname, "LEFEVRE-OEILLET");
  EXPECT_EQ(p[2].record_given, "?????");
  EXPECT_EQ(r.tree.families[0].number, 1);
  // A family without any members is numbered too.
  EXPECT_EQ(r.tree.families[1].number, 2);
}

TEST(TreeNumbers, PersonsBeyondWhatTheFourFilesHoldAreInTheTreeWithoutANumber) {
  // The four files take at most 32767 persons, so 33 of these 32800 go beyond them. The tree must
  // still hold them all.
  const ImportResult r = Import(testdb::GeneratedGedcom(32800));
  ASSERT_EQ(r.tree.persons.size(), 32800u);
  ASSERT_EQ(r.tree.families.size(), 16400u);
  int unnumbered = 0;
  for (const tree::Person& p : r.tree.persons) {
    // A number of 0 means the person has no record in the four files, so there are no name fields
    // to repeat and both must be empty.
    if (p.number != 0) continue;
    ++unnumbered;
    EXPECT_EQ(p.record_surname + p.record_given, "") << p.xref;
  }
  EXPECT_EQ(unnumbered, 32800 - 32767);
  // The links must hold for the unnumbered persons too, since they go by position and not by
  // number.
  EXPECT_EQ(testtree::TreeProblem(r.tree), "");
}

// The benchmarks' tree of 2,157 persons: the odd one out is the last couple's daughter.
TEST(TreeNumbers, AnOddGeneratedTreeGivesTheLastCoupleADaughter) {
  // 2157 persons make 1078 couples and leave one over, who must be attached as a child instead of
  // founding a family alone.
  const ImportResult r = Import(testdb::GeneratedGedcom(2157));
  ASSERT_EQ(r.tree.persons.size(), 2157u);
  ASSERT_EQ(r.tree.families.size(), 1078u);
  EXPECT_EQ(testtree::TreeProblem(r.tree), "");
  const tree::Family& last = r.tree.families.back();
  ASSERT_EQ(last.children.size(), 1u);
  // The child's position is followed to the person's xref, so this checks who the child is and not
  // merely that there is one.
  EXPECT_EQ(r.tree.persons[last.children[0].person].xref, "@I2156@");
}

}  // namespace
