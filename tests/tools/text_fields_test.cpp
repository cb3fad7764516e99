/*
 * Checks the text helpers that pad, cut, align and format fields, mostly through tables of input
 * and expected output. Two rules run through the cases: only character 32 counts as a space, and
 * text longer than its field keeps its first characters. Numbers differ, as zero padding keeps the
 * last ones. A negative width ends in a fatal error, while width 0 gives an empty text.
 */
#include "tools/text_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/fatal_capture.h"

namespace {

const std::string S(int n) {
  return std::string(n, ' ');
}

TEST(CenterText, Table) {
  struct Case {
    std::string text;
    int width;
    std::string expected;
  };
  // When the spare room is odd, the extra blank goes to the right: "xyz" in 6 gets one before and
  // two after. The literals are split after \x82 because the following "a" would be read as
  // another hex digit.
  const std::vector<Case> cases = {
      {"GEDCOM => CREATION DE SITE", 76, S(25) + "GEDCOM => CREATION DE SITE" + S(25)},
      {"Cr\x82"
       "ation des Fichiers Temporaires",
       76,
       S(21) +
           "Cr\x82"
           "ation des Fichiers Temporaires" +
           S(22)},
      {"xyz", 6, " xyz  "},
      {"xyz", 7, "  xyz  "},
      {"  xy", 6, "   xy "},    // leading spaces count as text
      {"xy    ", 6, "  xy  "},  // trailing spaces do not
      {"mnopqrst", 5, "mnopq"},
      {"", 4, S(4)},
      {"abcdef", 6, "abcdef"},
      {"abc", 0, ""},
      {"\xff\t", 4, " \xff\t "},  // only character 32 is a space
  };
  for (const auto& c : cases) EXPECT_EQ(CenterText(c.text, c.width), c.expected) << c.text;
}

// The function both changes its argument and returns the result, so each case checks the two. Runs
// at the ends shrink to one space and are not trimmed away.
TEST(CollapseSpaces, RewritesTheCallersText) {
  struct Case {
    std::string text, expected;
  };
  for (const Case& c : std::vector<Case>{{"  a   b  ", " a b "},
                                         {"    ", " "},
                                         {"", ""},
                                         {"a\xff\xff b", "a\xff\xff b"},
                                         {"a \t  b", "a \t b"}}) {
    std::string variable = c.text;
    EXPECT_EQ(CollapseSpaces(variable), c.expected);
    EXPECT_EQ(variable, c.expected);
  }
}

// The second argument is a set of single characters, not a substring, and case matters.
TEST(RemoveChars, Table) {
  EXPECT_EQ(RemoveChars("C:\\DOS\\*.*", "*?"), "C:\\DOS\\.");
  EXPECT_EQ(RemoveChars("", "*"), "");
  EXPECT_EQ(RemoveChars("abc", ""), "abc");
  EXPECT_EQ(RemoveChars("aAbB", "ab"), "AB");
  EXPECT_EQ(RemoveChars(" V O L ", " "), "VOL");
}

TEST(Align, LeftAndRight) {
  EXPECT_EQ(AlignLeft("  xyz", 6), "xyz   ");
  EXPECT_EQ(AlignLeft("mnopqrst", 5), "mnopq");
  EXPECT_EQ(AlignLeft("abc", 0), "");
  EXPECT_EQ(AlignLeft("   ", 2), "  ");
  EXPECT_EQ(AlignRight("xyz  ", 5), "  xyz");
  EXPECT_EQ(AlignRight("mnopqrst", 5), "mnopq");
  EXPECT_EQ(AlignRight("abc", 0), "");
  EXPECT_EQ(AlignRight(" 1234567", 9), "  1234567");  // leading spaces stay part of the text
}

TEST(ZeroPad, Table) {
  struct Case {
    int16_t number;
    int width;
    std::string expected;
  };
  // The expected values follow from adding 10 to the power of the width and keeping the last
  // characters: 1000 - 5 gives "995", and 10000 - 32768 = -22768 gives "2768". For -9984 the sum
  // is 16, which keeps its sign place and comes out as three characters.
  const std::vector<Case> cases = {
      {42, 5, "00042"},     {123, 2, "23"},    {-5, 3, "995"},     {100, 0, ""},
      {7, 1, "7"},          {12, 1, "2"},      {0, 4, "0000"},     {32767, 9, "000032767"},
      {-32768, 5, "67232"}, {-9984, 4, " 16"}, {-32768, 4, "2768"}};
  for (const auto& c : cases)
    EXPECT_EQ(ZeroPad(c.number, c.width), c.expected) << c.number << ", " << c.width;
}

TEST(GroupThousands, Table) {
  struct Case {
    int32_t number;
    std::string expected;
  };
  // INT32_MIN is included because its positive counterpart does not fit in 32 bits.
  const std::vector<Case> cases = {
      {1234567, "1.234.567"},
      {1000, "1.000"},
      {999, "999"},
      {0, "0"},
      {-1234, "-1.234"},
      {INT32_MAX, "2.147.483.647"},
      {INT32_MIN, "-2.147.483.648"},
      // No separator straight after the sign.
      {-123, "-123"},
      {-123456, "-123.456"},
      {-12, "-12"},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.number), c.expected) << c.number;
}

TEST(TextFields, NegativeWidthsAreIllegalFunctionCalls) {
  auto expect_fatal = [](auto fn) {
    EXPECT_EQ(testdb::FatalMessageOf(fn), "Illegal function call");
  };
  expect_fatal([] { CenterText("a", -1); });
  expect_fatal([] { AlignLeft("a", -1); });
  expect_fatal([] { AlignRight("a", -2); });
  expect_fatal([] { ZeroPad(1, -1); });
}

// Numbers from zero up carry a blank where the minus sign would stand.
TEST(NumberText, HasTheSignPlace) {
  EXPECT_EQ(NumberText(12), " 12");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-5), "-5");
}

}  // namespace
