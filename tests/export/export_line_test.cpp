// One person's line from the records the export fetched: the rules of each field, as tables of
// records and the fields they give.
#include "export/export_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"

namespace {

using testdb::Family;
using testdb::Pad;
using testdb::Person;

PersonRecord RecordOf(const Person& p) {
  const std::string bytes = testdb::PersonRecord(p);
  PersonRecord r{};
  std::copy_n(bytes.begin(), r.size(), r.begin());
  return r;
}

FamilyRecord RecordOf(const Family& f) {
  const std::string bytes = testdb::FamilyRecord(f);
  FamilyRecord r{};
  std::copy_n(bytes.begin(), r.size(), r.begin());
  return r;
}

FamilySlot Slot(const Family& f) {
  FamilySlot slot;
  slot.used = true;
  slot.family = RecordOf(f);
  return slot;
}

FamilySlot Slot(const Family& f, const Person& spouse) {
  FamilySlot slot = Slot(f);
  slot.has_spouse = true;
  slot.spouse = RecordOf(spouse);
  return slot;
}

// The 21 fields of a line (the text between its semicolons); the data of these tests holds none.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t semicolon; (semicolon = line.find(';', start)) != std::string::npos;) {
    fields.push_back(line.substr(start, semicolon - start));
    start = semicolon + 1;
  }
  EXPECT_EQ(start, line.size()) << "the line ends with \";\"";
  return fields;
}

const std::string kUnusedMarriage(76, ' '), kNoSpouse(70, ' '), kNoFamily(5, ' ');

// A worked example of a whole line: Jean Pierre DURAND, married in family 3 to Marie MARTIN.
TEST(ExportLine, DurandMartinExample) {
  const Person durand{
      "1", "DURAND", "Jean Pierre", "n\x82 le 3 mars 1845", "Lyon", {"3", "", "", "", ""}, "M"};
  const Person martin{"2", "MARTIN", "Marie", "", "", {"3", "", "", "", ""}, "F"};
  const Family f3{"1", "2", "12/05/1870", "Lyon"};
  const std::string line = ExportLine(RecordOf(durand), {Slot(f3, martin)});
  ASSERT_EQ(line.size(), kLineLength);
  const std::vector<std::string> f = Fields(line);
  ASSERT_EQ(f.size(), 21u);
  EXPECT_EQ(f[0], Pad("1", 5));
  EXPECT_EQ(f[1], Pad("DURAND", 30));
  EXPECT_EQ(f[2], Pad("Jean Pierre", 40));
  EXPECT_EQ(f[3], Pad("n\x82 le 3 mars 1845", 60));
  EXPECT_EQ(f[4], Pad("Lyon", 60));
  EXPECT_EQ(f[5], "M");
  EXPECT_EQ(f[6], "le 12/05/1870 \x85 Lyon" + std::string(56, ' '));
  EXPECT_EQ(f[7], Pad("MARTIN Marie", 70));
  EXPECT_EQ(f[8], "00003");
  for (int k = 2; k <= 5; ++k) {
    EXPECT_EQ(f[3 * k + 3], kUnusedMarriage) << "reference " << k;
    EXPECT_EQ(f[3 * k + 4], kNoSpouse) << "reference " << k;
    EXPECT_EQ(f[3 * k + 5], kNoFamily) << "reference " << k;
  }
}

TEST(ExportLine, FiveUnusedReferencesGiveTheOwnFieldsThenFiveBlankSlots) {
  const Person p{"12", "A", "B", "", "", {}, "F"};
  const std::string line = ExportLine(RecordOf(p), {});
  ASSERT_EQ(line.size(), kLineLength);
  EXPECT_EQ(line.substr(202), [] {
    std::string slots;
    for (int k = 0; k < 5; ++k) slots += kUnusedMarriage + ";" + kNoSpouse + ";" + kNoFamily + ";";
    return slots;
  }());
}

// Only the spouse name and the screen's name line are collapsed; the own fields keep their
// spaces, zero bytes and high bytes.
TEST(ExportLine, NamesAreCollapsedAndTrimmedWhereTheyAreShownOnly) {
  struct Case {
    std::string name1, name2, shown;
  };
  const Case cases[] = {
      {"DURAND", "Jean Pierre", "DURAND Jean Pierre"},
      {"  DUPONT   DE  LA ", "  Jean   Marc  ", "DUPONT DE LA Jean Marc"},
      {"", "Marie  Anne", "Marie Anne"},
      {"MARTIN", "", "MARTIN"},
      {"", "", ""},
      {std::string("A\0\0B", 4), "\xe9t\xe9", std::string("A\0\0B", 4) + " \xe9t\xe9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("name '" + c.name1 + "' '" + c.name2 + "'");
    const Person spouse{"2", c.name1, c.name2, "", "", {"1", "", "", "", ""}, "F"};
    EXPECT_EQ(PersonName(RecordOf(spouse)), c.shown);
    const std::string line = ExportLine(RecordOf(spouse), {Slot({"", "", "", ""}, spouse)});
    const std::vector<std::string> f = Fields(line);
    ASSERT_EQ(f.size(), 21u);
    EXPECT_EQ(f[1], Pad(c.name1, 30)) << "own field unchanged";
    EXPECT_EQ(f[2], Pad(c.name2, 40)) << "own field unchanged";
    EXPECT_EQ(f[7], Pad(c.shown, 70));
  }
}

TEST(ExportLine, AFamilyWithoutAKnownSpouseKeepsItsMarriageAndNumber) {
  const Person p{"1", "A", "B", "", "", {"7", "", "", "", ""}, "M"};
  const std::vector<std::string> f = Fields(ExportLine(RecordOf(p), {Slot({"", "", "", ""})}));
  EXPECT_EQ(f[6], "le " + std::string(10, ' ') + " \x85 " + std::string(60, ' '));
  EXPECT_EQ(f[7], kNoSpouse);
  EXPECT_EQ(f[8], "00007");
}

// Number fields are written from the left and padded with spaces; the reference's five digits
// follow the zero-padding rule on the field as it stands.
TEST(ExportLine, FamilyReferencesAndTheirFiveDigits) {
  struct Case {
    std::string ref;
    int family;
    std::string digits;  // the zero-padded text, for a used reference
  };
  const Case cases[] = {
      {"1", 1, "00001"},      {"12   ", 12, "00012"},  {"00001", 1, "00001"}, {"  1  ", 1, "000 1"},
      {"99   ", 99, "00099"}, {"1000", 1000, "01000"}, {"     ", 0, ""},      {"0", 0, ""},
      {"-1", 0, ""},          {"abc", 0, ""},          {"1001", 0, ""},       {"99999", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("reference '" + c.ref + "'");
    for (int k = 1; k <= 5; ++k) {
      Person p{"1", "A", "B", "", "", {}, "M"};
      p.refs[static_cast<size_t>(k - 1)] = c.ref;
      EXPECT_EQ(FamilyReference(RecordOf(p), k), c.family) << "reference " << k;
    }
    if (c.family != 0) {
      EXPECT_EQ(ZeroPaddedNumber(Pad(c.ref, 5)), c.digits);
    }
  }
}

// The spouse is the husband for "F", the wife for "M", nobody for any other sex value.
TEST(ExportLine, TheSpouseFollowsTheSexField) {
  struct Case {
    std::string sex, husband, wife;
    int spouse;
  };
  const Case cases[] = {
      {"F", "2", "3", 2},    {"M", "2", "3", 3}, {"f", "2", "3", 0},     {"m", "2", "3", 0},
      {" ", "2", "3", 0},    {"X", "2", "3", 0}, {"M", "2", "", 0},      {"M", "2", "0", 0},
      {"F", "1001", "3", 0}, {"M", "2", "x", 0}, {"F", "12   ", "", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("sex '" + c.sex + "', husband '" + c.husband + "', wife '" + c.wife + "'");
    const Person p{"1", "A", "B", "", "", {"1", "", "", "", ""}, c.sex};
    EXPECT_EQ(SpouseNumber(RecordOf(p), RecordOf(Family{c.husband, c.wife, "", ""})), c.spouse);
  }
}

TEST(CollapseAndTrim, OneSpaceForEveryRunThenOneAtEachEndGoes) {
  struct Case {
    std::string text, result;
  };
  const Case cases[] = {
      {"", ""},
      {" ", ""},
      {"   ", ""},
      {"a", "a"},
      {"  a  b  ", "a b"},
      {"a  b", "a b"},
      {" a b ", "a b"},
      {"00000 12   ", "00000 12"},
  };
  for (const Case& c : cases) {
    std::string variable = c.text;
    EXPECT_EQ(CollapseAndTrim(variable), c.result) << "'" << c.text << "'";
    EXPECT_EQ(variable, c.result) << "the caller's variable holds the result too";
  }
}

}  // namespace
