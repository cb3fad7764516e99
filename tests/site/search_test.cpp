// The search data: every person once in the order of the index, their names folded for the
// search, and no more than the pages show (a person who may be living: the name and the page,
// no years, no other name); texts of the data safe in a script; the script and its page.
#include "site/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/html_escape.h"
#include "site/tree_site_model.h"
#include "tests/support/lefebvre_tree.h"
#include "tests/support/search_data_read.h"

namespace {

const CivilDate kToday{2025, 6, 15};

const testsearch::Entry* Of(const std::vector<testsearch::Entry>& entries,
                            const std::string& name) {
  for (const testsearch::Entry& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

TEST(SearchData, EveryPersonWithNoMoreThanThePagesShow) {
  testtree::LefebvreTree f;
  tree::PersonName other;
  other.full = "Victor /LEFÈVRE/";
  f.b.tree.persons[f.victor].names.push_back(other);
  other.full = "Marco /Secret/";
  f.b.tree.persons[f.marc].names.push_back(other);
  const TreeSite site = BuildTreeSite(f.b.tree, kToday, false);
  std::vector<testsearch::Entry> entries;
  ASSERT_TRUE(testsearch::ReadSearchData(SearchData(site), &entries));
  ASSERT_EQ(entries.size(), f.b.tree.persons.size());
  // In the order of the index: DUBOIS first, de La Fontaine under F, then GARNIER.
  EXPECT_EQ(entries[0].name, "Marie-Thérèse DUBOIS");
  EXPECT_EQ(entries[1].name, "Jean de La Fontaine");
  EXPECT_EQ(entries[2].name, "Anne GARNIER");

  const testsearch::Entry* victor = Of(entries, "Victor LEFEBVRE");
  ASSERT_NE(victor, nullptr);
  EXPECT_EQ(victor->folded, "victor lefebvre | victor lefevre");
  EXPECT_EQ(victor->years, "(1840–1900)");
  EXPECT_EQ("personnes/" + victor->page + ".html", site.persons[f.victor].page);
  // Marc may be living, Hélène is confidential: the name and the page only.
  for (const auto& [name, person] :
       {std::pair<const char*, int>{"Marc LEFEBVRE", f.marc}, {"Hélène LEFEBVRE", f.helene}}) {
    const testsearch::Entry* e = Of(entries, name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_EQ(e->years, "") << name;
    EXPECT_EQ(e->folded.find('|'), std::string::npos) << name;
    EXPECT_EQ("personnes/" + e->page + ".html", site.persons[person].page);
  }
  EXPECT_EQ(SearchData(site).find("Secret"), std::string::npos);
  EXPECT_EQ(SearchData(site).find("1960"), std::string::npos);
  EXPECT_EQ(Of(entries, "Léon Петров")->folded, "leon петров");
}

TEST(SearchData, TextsOfTheDataAreSafeInAScript) {
  const struct {
    const char* text;
    const char* literal;
  } cases[] = {
      {"Jean", "\"Jean\""},
      {"</script><b>", "\"\\u003c/script\\u003e\\u003cb\\u003e\""},
      {"a\"b\\c", "\"a\\u0022b\\u005cc\""},
      {"\x01\x1b[2J", "\"\\ufffd\\ufffd[2J\""},
      {"\xE2\x80\xA8line", "\"\\u2028line\""},
      {"x\xE2\x80\xAEy", "\"xy\""},  // a bidirectional override dropped
      {"\xFF", "\"\\ufffd\""},
      {"Étienne\tÉ", "\"Étienne É\""},
  };
  for (const auto& c : cases) EXPECT_EQ(JsString(c.text), c.literal) << c.text;
}

TEST(SearchData, TheScriptLoadsTheDataOnlyFromTheSiteAndThePageWorksWithoutIt) {
  const std::string script = SearchScript();
  EXPECT_NE(script.find("recherche-donnees.js"), std::string::npos);
  EXPECT_EQ(script.find("innerHTML"), std::string::npos);  // results are made as text
  EXPECT_EQ(script.find("http"), std::string::npos);
  EXPECT_EQ(script.find("fetch("), std::string::npos);
  EXPECT_EQ(script.find("KSHOWN"), std::string::npos);
  EXPECT_NE(script.find(", 20); });"), std::string::npos);
  testtree::LefebvreTree f;
  const TreeSite site = BuildTreeSite(f.b.tree, kToday, false);
  const std::string page = SearchPage(site);
  EXPECT_NE(page.find("<a href=\"noms/lettre-l.html\">Noms en L</a>"), std::string::npos);
  EXPECT_NE(page.find("<form class=\"recherche\" role=\"search\" action=\"recherche.html\">"),
            std::string::npos);
}

}  // namespace
