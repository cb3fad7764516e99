// The names of the pages: from _UID, else from the identifier, never from a name; different ids
// never meet, not even where letter case is ignored; a folder from a hash of the name.
#include "site/page_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "tests/support/tree_fixture.h"

namespace {

std::string Lower(std::string text) {
  // The cast matters: std::tolower is undefined for a negative value, which a byte above 0x7F
  // gives where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The file name of a page, without its folders.
std::string Base(const std::string& page) {
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text comes back.
  return page.substr(page.rfind('/') + 1);
}

// A small letter is written as "_" and its capital, so "i12" gives "_I12", and "{" gives "__7b". A
// _UID already taken falls back to the identifier, and an identifier already taken to "n-" and the
// person's position counted from 1: the seventh row gives n-7, the ninth n-9.
TEST(PersonPages, FromTheUidElseTheIdentifierEscapedSoThatNoTwoMeet) {
  testtree::Builder b;
  const struct {
    const char* uid;
    const char* xref;
    const char* page;
  } cases[] = {
      {"", "@I12@", "id-I12.html"},
      {"", "@i12@", "id-_I12.html"},
      {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "@I13@",
       "uid-3F2504E0-4F89-11D3-9A0C-0305E82C3301.html"},
      {"3f2504e0", "@I14@", "uid-3_F2504_E0.html"},
      {"", "@IND0042@", "id-IND0042.html"},
      {"{3F2504E0-4F89}", "@I16@", "uid-__7b3F2504E0-4F89__7d.html"},
      {"", "", "n-7.html"},
      {"3F2504E0-4F89-11D3-9A0C-0305E82C3301", "@I15@", "id-I15.html"},  // the same _UID again
      {"", "@I12@", "n-9.html"},                                         // the same identifier
  };
  for (const auto& c : cases) {
    const int p = b.Person("Jean /DUPONT/");
    b.tree.persons[p].uid = c.uid;
    b.tree.persons[p].xref = c.xref;
  }
  // Asked once, after the whole tree is filled, because a page depends on the ids of the persons
  // before it.
  const std::vector<std::string> pages = PersonPages(b.tree);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Base(pages[i]), cases[i].page) << cases[i].xref;
    // The folder comes from the name without ".html", which is the 5 characters cut off.
    EXPECT_EQ(pages[i], "personnes/" +
                            FolderOf(Base(pages[i]).substr(0, Base(pages[i]).size() - 5)) +
                            Base(pages[i]));
  }
  std::set<std::string> folded;
  // insert().second is false when the lowered page is already there, as it would be on a file
  // system that ignores case.
  for (const std::string& page : pages) EXPECT_TRUE(folded.insert(Lower(page)).second) << page;
}

// Identifiers made of a name or a date would tell them in the page's name: they are hashed.
TEST(PersonPages, AnIdentifierThatSaysSomethingOfThePersonIsHashed) {
  testtree::Builder b;
  // b.Person runs before the subscript is applied, so the element reached is the person just
  // added. "MARTIN12" is hashed although "IND0042" above is kept: ending in digits is not enough
  // to pass.
  for (const char* id : {"@DUPONT_JEAN_1990@", "@P/../x y@", "@É@", "@MARTIN12@", "@Jean@"})
    b.tree.persons[b.Person("Jean /DUPONT/")].xref = id;
  b.tree.persons[b.Person("Jean /DUPONT/")].uid = "DUPONT-JEAN";
  for (const std::string& page : PersonPages(b.tree)) {
    EXPECT_EQ(Base(page).substr(0, 2), "h-") << page;
    // The sample name serves for its length alone: "h-", 16 characters of hash and ".html".
    EXPECT_EQ(Base(page).size(), std::string("h-0123456789abcdef.html").size()) << page;
  }
}

TEST(PersonPages, IdentifiersThatDifferOnlyByCaseOrEscapesNeverMeet) {
  testtree::Builder b;
  // Several ids look like the escape of another. "_A" is how "a" is written, so an underscore must
  // be escaped too or those two would share a page; "__61" has the form of the byte escape seen as
  // "__7b" above.
  const std::vector<std::string> ids = {"ab",  "AB",  "aB",  "Ab",   "_A",  "__61", "a_",
                                        "x41", "XAB", "xab", "_X41", "a-b", "a b",  "a__2",
                                        "",    "-",   "--",  "_",    "__",  "%41"};
  for (const std::string& id : ids) b.tree.persons[b.Person("X /Y/")].xref = id;
  std::set<std::string> names;
  for (const std::string& page : PersonPages(b.tree))
    EXPECT_TRUE(names.insert(Lower(Base(page))).second) << page;
}

TEST(PersonPages, AVeryLongIdentifierIsHashedAndFoldersAreTwoHexDigits) {
  testtree::Builder b;
  b.tree.persons[b.Person("A /B/")].uid = std::string(500, 'A');
  // The two long ids differ in their last character alone, so cutting them short instead of
  // hashing the whole would make them meet.
  b.tree.persons[b.Person("A /B/")].uid = std::string(499, 'A') + "B";
  const std::vector<std::string> pages = PersonPages(b.tree);
  EXPECT_EQ(Base(pages[0]).size(), std::string("h-0123456789abcdef.html").size());
  EXPECT_EQ(Base(pages[0]).substr(0, 2), "h-");
  EXPECT_NE(pages[0], pages[1]);
  for (const std::string& name : {std::string("id-I1"), std::string("uid-X"), std::string("n-3")}) {
    const std::string folder = FolderOf(name);
    // ASSERT and not EXPECT: the next lines read folder[0] and folder[2], so a wrong length has to
    // stop the test.
    ASSERT_EQ(folder.size(), 3u);
    EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(folder[0])) && folder[2] == '/');
    EXPECT_EQ(folder, FolderOf(name));
  }
  // A thousand identifiers spread over the folders.
  std::set<std::string> folders;
  for (int i = 0; i < 1000; ++i) folders.insert(FolderOf("id-I" + std::to_string(i)));
  // Two hex digits allow 256 folders. A thousand names spread evenly by chance leave about five of
  // them empty, so 240 leaves some margin.
  EXPECT_GT(folders.size(), 240u);
}

// A space becomes a hyphen, and a byte outside ASCII "_" with two hex digits: "п" is D0 BF, hence
// "_d0_bf". The leading underscore keeps "_sans-nom" apart from a surname whose words are "sans
// nom".
TEST(SurnamePages, SlugsOfTheFoldedWords) {
  const struct {
    const char* folded;
    const char* slug;
  } cases[] = {
      {"dupont", "dupont"},
      {"de la fontaine", "de-la-fontaine"},
      {"петров", "_d0_bf_d0_b5_d1_82_d1_80_d0_be_d0_b2"},
      {"", "_sans-nom"},
  };
  for (const auto& c : cases) EXPECT_EQ(SurnameSlug(c.folded), c.slug) << c.folded;
  const std::string base = SurnamePageBase("de la fontaine");
  EXPECT_EQ(base, "noms/" + FolderOf("de-la-fontaine") + "de-la-fontaine");
  // The page number counts from 0 but is shown from 1, and the first page has no suffix. Folded
  // words have one space between them, so a slug made of them has no double hyphen to confuse with
  // "--3".
  EXPECT_EQ(SurnamePage(base, 0), base + ".html");
  EXPECT_EQ(SurnamePage(base, 2), base + "--3.html");
  const std::string long_base = SurnamePageBase(std::string(200, 'a'));
  EXPECT_EQ(Base(long_base).substr(0, 2), "_h");
}

}  // namespace
