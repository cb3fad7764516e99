// GEDCOM.txt as the next program reads it: byte for byte, for the database shapes a user can have.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/process_state.h"
#include "tests/support/run_step.h"
#include "tests/support/temp_dir.h"

using testdb::Family;
using testdb::Pad;
using testdb::Person;

namespace {

// An unused family slot is 154 characters: 76, 70 and 5 spaces, each followed by a semicolon. It
// lacks even the fixed "le " that a used slot carries.
const std::string kBlankSlot =
    std::string(76, ' ') + ";" + std::string(70, ' ') + ";" + std::string(5, ' ') + ";";

// The expected start of a line: fields of 5, 30, 40, 60, 60 and 1 characters with six semicolons,
// 202 in all. Names keep their spaces as stored.
std::string OwnFields(const Person& p) {
  return Pad(p.id, 5) + ";" + Pad(p.name1, 30) + ";" + Pad(p.name2, 40) + ";" + Pad(p.text1, 60) +
         ";" + Pad(p.text2, 60) + ";" + Pad(p.sex, 1) + ";";
}

// The expected text of a used slot. The marriage field is 3 + 10 + 3 + 60 = 76 characters, as wide
// as a blank one, so later fields keep their place. The family text is not padded: callers give
// all five characters.
std::string Slot(const std::string& date, const std::string& place, const std::string& spouse,
                 const std::string& family) {
  return "le " + Pad(date, 10) + " \x85 " + Pad(place, 60) + ";" + Pad(spouse, 70) + ";" + family +
         ";";
}

// Fills up to five slots with blank ones, so tests list only the used ones. The length is 202 + 5
// * 154 + 2 for the line end = 974, the figure the tests use to find a given person's line. The
// slots are passed by value because the list grows here.
std::string Line(const std::string& own, std::vector<std::string> slots) {
  while (slots.size() < 5) slots.push_back(kBlankSlot);
  std::string line = own;
  for (const auto& s : slots) line += s;
  return line + "\r\n";
}

// Unlike a test on a ready database, each test here writes its own before calling Run; the fixture
// supplies only the directory and the next program.
struct ExportTest : test_support::ProcessStateTest {
  testdb::TempDir dir;
  void SetUp() override {
    ProcessStateTest::SetUp();
    // Without a next program a run would end in a fatal error after the export, and the checks
    // that nothing was fatal would fail.
    testdb::InstallNextProgram(dir.path);
  }
  testdb::StepOutcome Run() { return testdb::RunStepIn(dir.path); }
  std::string Output() { return testdb::ReadBytes(dir.File("GEDCOM.txt")); }
};

Person Durand() {
  Person p;
  p.id = "1";
  p.name1 = "DURAND";
  p.name2 = "Jean Pierre";
  // The byte 0x82 lies outside ASCII and must reach the output as it is.
  p.text1 = "n\x82 le 3 mars 1845";
  p.text2 = "Lyon";
  // References are family numbers; 3 makes the tests supply three families, since a family's
  // number is its place in the list.
  p.refs = {"3", "", "", "", ""};
  p.sex = "M";
  return p;
}

// Refers to the same family as Durand, with the other sex, so each of the two lines must name the
// other person.
Person Martin() {
  Person p;
  p.id = "2";
  p.name1 = "MARTIN";
  p.name2 = "Marie";
  p.refs = {"3", "", "", "", ""};
  p.sex = "F";
  return p;
}

TEST_F(ExportTest, DurandMartinExample) {
  // Fills places 1 and 2 so that the marriage becomes family 3.
  const Family unused{"", "", "", ""};
  const Family f3{"1", "2", "12/05/1870", "Lyon"};
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {unused, unused, f3});

  const auto outcome = Run();
  ASSERT_FALSE(outcome.fatal) << outcome.error.message << ": " << outcome.error.detail;
  EXPECT_TRUE(outcome.handed_over);
  EXPECT_EQ(outcome.program, "TAVINEL4.EXE");

  const std::string expected =
      Line(OwnFields(Durand()), {Slot("12/05/1870", "Lyon", "MARTIN Marie", "00003")}) +
      Line(OwnFields(Martin()), {Slot("12/05/1870", "Lyon", "DURAND Jean Pierre", "00003")});
  EXPECT_EQ(Output(), expected);
  // Field 7 as the example shows it: the text then 56 spaces.
  EXPECT_EQ(Output().substr(202, 76), "le 12/05/1870 \x85 Lyon" + std::string(56, ' '));
}

TEST_F(ExportTest, EveryLineIs972CharactersAndAPersonWithoutFamiliesHasFiveBlankSlots) {
  Person p = Durand();
  p.refs = {"", "", "", "", ""};
  testdb::WriteDatabase(dir.path, {p}, {});
  ASSERT_FALSE(Run().fatal);
  const std::string out = Output();
  // 972 characters and the two of the line end.
  ASSERT_EQ(out.size(), 974u);
  EXPECT_EQ(out, Line(OwnFields(p), {}));
  EXPECT_EQ(out.substr(0, 202), OwnFields(p));
}

TEST_F(ExportTest, NoPersonsGivesAnEmptyFile) {
  testdb::WriteDatabase(dir.path, {}, {});
  const auto outcome = Run();
  ASSERT_FALSE(outcome.fatal);
  EXPECT_TRUE(outcome.handed_over);
  // The output is created even with nobody to export, and the listing shows that no working file
  // stays behind.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX",
                                                     "GEDCOM.INX", "GEDCOM.txt", "TAVINEL4.EXE"}));
  EXPECT_EQ(Output(), "");
}

// The spouse comes from the husband field for "F", the wife field for "M", and from nowhere for
// any other sex value (the comparison is exact).
TEST_F(ExportTest, SpouseFollowsTheSexField) {
  struct Case {
    std::string sex;
    std::string spouse;
  };
  const std::vector<Case> cases = {
      {"F", "HUSBAND Paul"}, {"M", "WIFE Anne"}, {"f", ""}, {"m", ""}, {" ", ""}, {"X", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE("sex '" + c.sex + "'");
    // Husband and wife both exist in the database, so a blank spouse can only come from the sex
    // value, not from a person who is missing.
    Person subject{"1", "SUBJECT", "Camille", "", "", {"1", "", "", "", ""}, c.sex};
    Person husband{"2", "HUSBAND", "Paul", "", "", {"1", "", "", "", ""}, "M"};
    Person wife{"3", "WIFE", "Anne", "", "", {"1", "", "", "", ""}, "F"};
    testdb::WriteDatabase(dir.path, {subject, husband, wife}, {{"2", "3", "01/02/1900", "Paris"}});
    ASSERT_FALSE(Run().fatal);
    // Only the subject's line is compared; the lines of husband and wife follow it.
    const std::string first_line = Output().substr(0, 974);
    EXPECT_EQ(first_line,
              Line(OwnFields(subject), {Slot("01/02/1900", "Paris", c.spouse, "00001")}));
  }
}

TEST_F(ExportTest, FiveFamiliesAreEachFetchedAfterTheSpouseReplacedTheBuffer) {
  // Uses all five references, each to a family with its own wife, date and place, so a slot filled
  // from the wrong record shows up at once.
  Person p{"1", "BERNARD", "Louis", "", "", {"1", "2", "3", "4", "5"}, "M"};
  std::vector<Person> persons = {p};
  std::vector<Family> families;
  std::vector<std::string> slots;
  const char* wives[] = {"ROUX Alice", "GIRARD Berthe", "MOREAU Claire", "LEROY Denise",
                         "FAURE Emma"};
  // For k = 0 this makes person 2, ROUX Alice, and family 1, dated 01/01/1900 at Place 1, with the
  // slot text 00001; for k = 4, person 6 and family 5.
  for (int k = 0; k < 5; ++k) {
    std::string name = wives[k];
    const size_t space = name.find(' ');
    Person w{std::to_string(k + 2),
             name.substr(0, space),
             name.substr(space + 1),
             "",
             "",
             {std::to_string(k + 1), "", "", "", ""},
             "F"};
    persons.push_back(w);
    families.push_back({"1", std::to_string(k + 2), "0" + std::to_string(k + 1) + "/01/1900",
                        "Place " + std::to_string(k + 1)});
    slots.push_back(Slot("0" + std::to_string(k + 1) + "/01/1900", "Place " + std::to_string(k + 1),
                         name, "0000" + std::to_string(k + 1)));
  }
  testdb::WriteDatabase(dir.path, persons, families);
  ASSERT_FALSE(Run().fatal);
  EXPECT_EQ(Output().substr(0, 974), Line(OwnFields(p), slots));
}

// Number fields: written from the left and padded with spaces; a blank field, zero, a negative
// number or text without digits mean none; spaces inside are ignored. The family number text
// is the zero-padding rule applied to the field as it stands.
TEST_F(ExportTest, NumberFieldsAndTheirFiveDigitText) {
  struct Case {
    std::string ref;
    bool used;
    std::string family_text;
  };
  // The number and its text are separate matters: "  1  " counts as family 1, yet its text keeps a
  // space and reads "000 1". 1001 and 99999 lie above the highest number allowed, 1000, and count
  // as no family.
  const std::vector<Case> cases = {
      {"1", true, "00001"},     {"1    ", true, "00001"}, {"00001", true, "00001"},
      {"  1  ", true, "000 1"}, {"     ", false, ""},     {"0", false, ""},
      {"-1", false, ""},        {"abc", false, ""},       {"1001", false, ""},
      {"99999", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("reference '" + c.ref + "'");
    Person p{"1", "A", "B", "", "", {c.ref, "", "", "", ""}, "M"};
    // The family names neither husband nor wife, so the spouse stays blank and only the reference
    // changes from case to case.
    testdb::WriteDatabase(dir.path, {p}, {{"", "", "31/12/1899", "Nantes"}});
    const auto outcome = Run();
    ASSERT_FALSE(outcome.fatal) << outcome.error.message << ": " << outcome.error.detail;
    const std::string expected =
        c.used ? Line(OwnFields(p), {Slot("31/12/1899", "Nantes", "", c.family_text)})
               : Line(OwnFields(p), {});
    EXPECT_EQ(Output(), expected);
  }
}

TEST_F(ExportTest, SpouseNumbersAboveTheTableOrBlankGiveABlankSpouseName) {
  // The person's sex is M, so the wife field is the one consulted. A wife who cannot be used
  // blanks the name only: the slot stays used, with its fixed marriage text and number.
  for (const std::string wife : {"", "1001", "0", "x"}) {
    SCOPED_TRACE("wife '" + wife + "'");
    Person p{"1", "A", "B", "", "", {"1", "", "", "", ""}, "M"};
    testdb::WriteDatabase(dir.path, {p}, {{"", wife, "", ""}});
    ASSERT_FALSE(Run().fatal);
    EXPECT_EQ(Output(), Line(OwnFields(p), {Slot("", "", "", "00001")}));
  }
}

TEST_F(ExportTest, SpouseNamesAreCollapsedAndTrimmedButOwnFieldsAreKept) {
  Person p{"1", "  DUPONT   DE  LA ", "  Jean   Marc  ", "a  b", "", {"1", "", "", "", ""}, "M"};
  // With an empty first name part the joined name would begin with a space; trimming must leave
  // "Marie Anne" and nothing before it.
  Person w{"2", "", "Marie  Anne", "", "", {"1", "", "", "", ""}, "F"};
  testdb::WriteDatabase(dir.path, {p, w}, {{"1", "2", "", ""}});
  ASSERT_FALSE(Run().fatal);
  const std::string out = Output();
  // The same stored names appear both ways in this file: as they stand in the person's own fields,
  // collapsed and trimmed in the other person's spouse field.
  EXPECT_EQ(out.substr(0, 974), Line(OwnFields(p), {Slot("", "", "Marie Anne", "00001")}));
  EXPECT_EQ(out.substr(974), Line(OwnFields(w), {Slot("", "", "DUPONT DE LA Jean Marc", "00001")}));
}

TEST_F(ExportTest, ZeroBytesAndHighBytesInNamesPassThroughUnchanged) {
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // Zero bytes are not spaces, so two in a row must not be collapsed either.
  const std::string name1 = std::string("L\x82on\0\0X", 7) + "\xff\xb0";
  Person p{"1", name1, "\x80\x90\xa5", "", "", {"1", "", "", "", ""}, "F"};
  Person h{"2", std::string("A\0\0B", 4), "\xe9t\xe9", "", "", {"1", "", "", "", ""}, "M"};
  testdb::WriteDatabase(dir.path, {p, h}, {{"2", "1", "", ""}});
  ASSERT_FALSE(Run().fatal);
  const std::string out = Output();
  EXPECT_EQ(out.substr(0, 974),
            Line(OwnFields(p), {Slot("", "", std::string("A\0\0B", 4) + " \xe9t\xe9", "00001")}));
  EXPECT_EQ(out.substr(974), Line(OwnFields(h), {Slot("", "", name1 + " \x80\x90\xa5", "00001")}));
}

TEST_F(ExportTest, LongerRecordsGiveTheSameLines) {
  const Family f{"1", "2", "12/05/1870", "Lyon"};
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {{}, {}, f});
  ASSERT_FALSE(Run().fatal);
  const std::string exact = Output();
  // The same data in records of 300 and 200 bytes instead of 266 and 160: the step has to go by
  // the length in the index header to find record 2 and must ignore the extra bytes.
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {{}, {}, f}, 300, 200);
  ASSERT_FALSE(Run().fatal);
  EXPECT_EQ(Output(), exact);
}

TEST_F(ExportTest, RecordsBeyondTheEndOfTheRecordFileReadAsZeroBytes) {
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {{}, {}, {"1", "2", "", ""}});
  // Person 2's record is cut after 100 bytes; person 3 has no record at all.
  std::string dat = testdb::ReadBytes(dir.File("GEDCOM.DAT"));
  // Leaves record 1 whole and 100 bytes of record 2, 366 bytes in all.
  dat.resize(266 + 100);
  testdb::WriteBytes(dir.File("GEDCOM.DAT"), dat);
  // The index promises a third person, whose record would begin at byte 532, beyond the end of the
  // file.
  testdb::WriteBytes(dir.File("GEDCOM.INX"), testdb::IndexFile(1, 266, 3, {1, 2, 3}));
  ASSERT_FALSE(Run().fatal);
  const std::string out = Output();
  ASSERT_EQ(out.size(), 3u * 974);
  const std::string martin = testdb::PersonRecord(Martin());
  // What should be read for person 2: the 100 bytes present, then 166 zero bytes to make up the
  // 266.
  std::string cut = martin.substr(0, 100) + std::string(166, '\0');
  // The fields start at offsets 0, 20, 50, 90, 150 and 265. The cut leaves the names whole and 10
  // characters of the fourth field; the rest is zero bytes, not spaces.
  const std::string own2 = cut.substr(0, 5) + ";" + cut.substr(20, 30) + ";" + cut.substr(50, 40) +
                           ";" + cut.substr(90, 60) + ";" + cut.substr(150, 60) + ";" +
                           cut.substr(265, 1) + ";";
  // Martin's family references were lost with the cut, and zero bytes count as no reference, so
  // all five slots are blank.
  EXPECT_EQ(out.substr(974, 974), Line(own2, {}));
  const std::string zeros(266, '\0');
  const std::string own3 = zeros.substr(0, 5) + ";" + zeros.substr(0, 30) + ";" +
                           zeros.substr(0, 40) + ";" + zeros.substr(0, 60) + ";" +
                           zeros.substr(0, 60) + ";" + std::string(1, '\0') + ";";
  EXPECT_EQ(out.substr(2 * 974), Line(own3, {}));
  // Durand's wife is read from the cut record, whose name parts lie within its first 100 bytes.
  EXPECT_EQ(out.substr(202 + 77, 70), Pad("MARTIN Marie", 70));
}

// An entry count above the limit of 1000 is not an error, and the table need not hold the entries
// beyond it, whereas a table that is short within the limit is refused.
TEST_F(ExportTest, MoreThanAThousandPersonsExportsTheFirstThousand) {
  std::vector<Person> persons;
  for (int i = 1; i <= 1000; ++i)
    persons.push_back({std::to_string(i), "P" + std::to_string(i), "", "", "", {}, "M"});
  testdb::WriteDatabase(dir.path, persons, {});
  // The header says 1500; only 1000 record numbers follow, which is all that is read.
  testdb::WriteBytes(dir.File("GEDCOM.INX"),
                     testdb::IndexFile(1, 266, 1500, testdb::Identity(1000)));
  const auto outcome = Run();
  ASSERT_FALSE(outcome.fatal) << outcome.error.message << ": " << outcome.error.detail;
  const std::string out = Output();
  // Exactly 1000 lines: nothing is written for the 500 further entries the header claims.
  ASSERT_EQ(out.size(), 1000u * 974);
  EXPECT_EQ(out.substr(999 * 974, 974), Line(OwnFields(persons[999]), {}));
}

TEST_F(ExportTest, DatabaseNamesMatchWithoutRegardToLetterCase) {
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {{}, {}, {"1", "2", "12/05/1870", "Lyon"}});
  for (const char* n : {"INX", "DAT", "IFX", "DFT"}) {
    std::string lower = std::string("gedcom.") + n;
    for (char& ch : lower) ch = static_cast<char>(tolower(ch));
    // On a file system that tells letter cases apart, the names in capitals no longer exist after
    // this, so the step must find the files by a search that ignores case.
    rename(dir.File(std::string("GEDCOM.") + n).c_str(), dir.File(lower).c_str());
  }
  const auto outcome = Run();
  ASSERT_FALSE(outcome.fatal) << outcome.error.message << ": " << outcome.error.detail;
  EXPECT_EQ(Output().size(), 2u * 974);
}

TEST_F(ExportTest, AnExistingOutputOfAnotherCaseIsReplacedNotDoubled) {
  testdb::WriteDatabase(dir.path, {Durand(), Martin()}, {{}, {}, {"1", "2", "", ""}});
  testdb::WriteBytes(dir.File("gedcom.TXT"), "old");
  const auto outcome = Run();
  ASSERT_FALSE(outcome.fatal) << outcome.error.message << ": " << outcome.error.detail;
  // The new export goes into the file under the name it already had, and its size shows that the
  // old three bytes are gone.
  EXPECT_EQ(testdb::ReadBytes(dir.File("gedcom.TXT")).size(), 2u * 974);
  // Four database files, the next program and a single output; a seventh entry would mean a second
  // GEDCOM.txt beside the old one.
  EXPECT_EQ(dir.Entries().size(), 6u);
}

}  // namespace
