// How the site shows, escapes, sorts and names the data's texts: tables of text and answer.
#include "site/site_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/cp437.h"

namespace {

// Zero bytes count as spaces: the two between "Anne" and "Sophie" give one space, and a field of
// nothing else gives an empty text. That case passes its length, 4 + 2 + 6 = 12, since a plain
// literal would end at the first zero.
TEST(ShownText, CollapsesSpacesAndDropsPaddingAndZeroBytes) {
  struct {
    std::string field, shown;
  } cases[] = {
      {"", ""},
      {"     ", ""},
      {std::string(30, '\0'), ""},
      {"DURAND   ", "DURAND"},
      {"  Jean   Pierre  ", "Jean Pierre"},
      {std::string("Anne\0\0Sophie", 12), "Anne Sophie"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.field), c.shown) << "[" << c.field << "]";
}

// The input is taken as plain text, never as markup already escaped: the & of "&amp;" is escaped
// again.
TEST(HtmlText, EscapesMarkupAndConvertsToUtf8) {
  struct {
    std::string cp437, html;
  } cases[] = {
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"DUPONT & Fils", "DUPONT &amp; Fils"},
      {"\"Jo\" l'ancien", "&quot;Jo&quot; l&#39;ancien"},
      {"&amp;", "&amp;amp;"},
      {"Th\x82r\x8Ase \x85 \x90vreux", "Thérèse à Évreux"},
      {"\x1b[2J\r\n", "←[2J♪◙"},  // control codes as their glyphs, never raw
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.cp437), c.html) << c.cp437;
}

// Key and slug part ways on punctuation: the apostrophe of "D'ARTAGNAN" vanishes from the key but
// is a hyphen in the slug. One character may give two, as \x92 gives AE. The letter is 0 where the
// key starts with a digit or is empty.
TEST(SortKeyAndLetters, AccentsAndCaseDoNotChangeTheOrderOrTheLetter) {
  struct {
    std::string text, key;
    char letter;
    std::string slug;
  } cases[] = {
      {"LEFEBVRE", "LEFEBVRE", 'L', "lefebvre"},
      {"\x90TIENNE", "ETIENNE", 'E', "etienne"},
      {"\x92gidius", "AEGIDIUS", 'A', "aegidius"},
      {"de La Tour", "DE LA TOUR", 'D', "de-la-tour"},
      {"D'ARTAGNAN", "DARTAGNAN", 'D', "d-artagnan"},
      {"(inconnu)", "INCONNU", 'I', "inconnu"},
      {"1er", "1ER", 0, "1er"},
      {"", "", 0, ""},
      {"<script>", "SCRIPT", 'S', "script"},
      {"\xE1\xE1", "SSSS", 'S', "ssss"},
      {"\"&\"", "", 0, ""},
  };
  for (const auto& c : cases) {
    // The trace is converted because the raw code page 437 bytes would not read as UTF-8.
    SCOPED_TRACE(platform::Cp437ToUtf8(c.text));
    EXPECT_EQ(SortKey(c.text), c.key);
    EXPECT_EQ(IndexLetter(c.text), c.letter);
    EXPECT_EQ(Slug(c.text), c.slug);
  }
}

}  // namespace
