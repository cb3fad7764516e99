// Names as French readers sort them, and data texts made safe for a page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "site/french_order.h"
#include "site/html_escape.h"
#include "site/letter_folding.h"

namespace {

// Hyphens and both kinds of apostrophe separate words, spaces at the ends go, and ligatures open
// into two letters. Capital sigma becomes σ even at the end of a word. Input with nothing but a
// control, a bad byte and signs folds to the empty string.
TEST(FoldedWords, LettersWithoutAccentsOrCaseAndOneSpaceBetweenWords) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"  Jean-Pierre D'ÉTIENNE ", "jean pierre d etienne"},
      {"Œuvre Æsir Straße", "oeuvre aesir strasse"},
      {"Łukasz Nguyễn Ørsted", "lukasz nguyen orsted"},
      {"ИВАНОВ Иван", "иванов иван"},
      {"ΠΑΠΑΔΟΠΟΥΛΟΣ", "παπαδοπουλοσ"},
      {"山田 太郎", "山田 太郎"},
      {"d’Artagnan", "d artagnan"},
      {"\x01\xFF<>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldedWords(c.in), c.out) << c.in;
}

TEST(SurnameSortKey, ParticlesDoNotLeadTheOrder) {
  // std::sort does not promise to keep equal keys in input order, so if two of these keys were
  // equal, the expected place of the pair would no longer be guaranteed.
  std::vector<std::string> names = {"de La Fontaine", "Fontenay", "Fontaine",  "van der Berg",
                                    "d'Artagnan",     "Dupont",   "DUPONT",    "Le",
                                    "Zola",           "Émery",    "du Bellay", "von Goethe",
                                    "Ľubomír"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return SurnameSortKey(a) < SurnameSortKey(b);
  });
  EXPECT_EQ(names, (std::vector<std::string>{"d'Artagnan", "du Bellay", "van der Berg", "Dupont",
                                             "DUPONT", "Émery", "Fontaine", "de La Fontaine",
                                             "Fontenay", "von Goethe", "Le", "Ľubomír", "Zola"}));
  // The letter comes after the particles and without its accent. 0 means no letter from a to z:
  // another script, a digit, or no surname.
  EXPECT_EQ(IndexLetterOfKey(SurnameSortKey("de La Fontaine")), 'f');
  EXPECT_EQ(IndexLetterOfKey(SurnameSortKey("Élisée")), 'e');
  EXPECT_EQ(IndexLetterOfKey(SurnameSortKey("Иванов")), 0);
  EXPECT_EQ(IndexLetterOfKey(SurnameSortKey("1er Empire")), 0);
  EXPECT_EQ(IndexLetterOfKey(SurnameSortKey("")), 0);
}

TEST(EscapeHtml, NothingOfTheDataIsMarkupOrDrivesTheDisplay) {
  const struct {
    const char* what;
    // Strings with a length, because the "controls" input holds a zero byte that would end a C
    // string after "a"; its 8 bytes are counted by hand.
    std::string in, out;
  } cases[] = {
      {"markup", "<b onclick=\"x\">&'", "&lt;b onclick=&quot;x&quot;&gt;&amp;&#39;"},
      {"controls", std::string("a\0b\x1b[2J\x7f", 8),
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD[2J\xEF\xBF\xBD"},
      {"C1 control",
       "a\xC2\x9B"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"bidirectional override and isolate", "abc\xE2\x80\xAEgpj.exe\xE2\x81\xA6x", "abcgpj.exex"},
      {"bytes of no character", "caf\xE9", "caf\xEF\xBF\xBD"},
      {"another script", "山田 Иван", "山田 Иван"},
      {"a tab", "a\tb", "a b"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeHtml(c.in), c.out) << c.what;
  // "\r\n" counts as one line end, so it gives one <br> and not two.
  EXPECT_EQ(EscapeHtmlLines("one\ntwo\r\nthree\r<four>"),
            "one<br>\ntwo<br>\nthree<br>\n&lt;four&gt;");
}

}  // namespace
