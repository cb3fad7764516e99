// The site made from the tree over arbitrary trees: the fuzzer's bytes choose the persons, the
// families and their links (every index in range, as the tree file guarantees, but anything
// else goes: cycles, a person their own parent, families without partners, children twice),
// the names, identifiers, places and texts (any bytes, markup, controls, bidirectional
// overrides, huge ones), the dates (any modifier, calendar and parts, out of range too) and
// which documents were copied. Every page (the ascendance, the descendance, the places, the
// statistics and the search page among them) must be well formed with nothing of the data as
// markup, every link, image and script must lead to a file and an anchor of the site, no two
// pages may share a name, the search data must be a well-formed array, and a person shown by
// name only must have no years anywhere: not in the model, not in the search data.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "site/tree_site_model.h"
#include "site/tree_site_pages.h"
#include "tests/support/html_check.h"
#include "tests/support/search_data_read.h"

namespace {

using fuzzsupport::Check;

// Takes what it needs from the fuzzer's bytes, then zeros.
struct Bytes {
  std::string_view data;
  size_t pos = 0;
  uint8_t Byte() { return pos < data.size() ? static_cast<uint8_t>(data[pos++]) : 0; }
  int Below(int n) { return n <= 0 ? 0 : Byte() % n; }
  int IndexOrNone(int n) { return n == 0 || Byte() % 5 == 0 ? -1 : Below(n); }
  std::string Text() {
    const uint8_t kind = Byte();
    if (kind % 16 == 0) return std::string(4000 + Byte() * 40, static_cast<char>('a' + kind % 26));
    static const char* const kNasty[] = {
        "<script>x</script>", "\"'&<>", "\xE2\x80\xAE", "\x1b[2J", "\xC2\x9B",
        "\xFF\xFE",           "/",      "  ",           "&amp;",   "\n\r"};
    std::string text;
    for (int n = Below(12); n > 0; --n) {
      if (Byte() % 4 == 0)
        text += kNasty[Below(10)];
      else
        text.push_back(static_cast<char>(Byte()));
    }
    return text;
  }
  tree::Date Date() {
    tree::Date d;
    d.text = Text();
    d.understood = Byte() % 4 != 0;
    d.calendar = static_cast<tree::Calendar>(Below(5));
    d.modifier = static_cast<tree::DateModifier>(Below(11));
    for (tree::DayMonthYear* dmy : {&d.first, &d.second, &d.first_gregorian, &d.second_gregorian})
      *dmy = tree::DayMonthYear{Below(40) - 2, Below(16) - 1,
                                Byte() % 3 == 0 ? Below(30) : 1600 + Byte() * 2};
    d.sort_day = Byte() % 2 == 0 ? 0 : 2300000 + Byte() * 1000;
    d.phrase = Byte() % 4 == 0 ? Text() : "";
    return d;
  }
};

tree::FamilyTree MakeTree(Bytes& in) {
  tree::FamilyTree t;
  t.header.title = in.Byte() % 2 == 0 ? in.Text() : "";
  const int persons = in.Below(14), families = in.Below(9);
  for (int i = 0; i < 3; ++i) {
    tree::Place place{in.Text(), {}};
    for (int n = in.Below(5); n >= 0; --n)
      place.parts.push_back(in.Byte() % 5 == 0 ? "" : in.Text());
    t.places.push_back(place);
  }
  for (int i = 0; i < 3; ++i) t.notes.push_back(tree::Note{"", in.Text()});
  for (int i = 0; i < 2; ++i) {
    tree::Source s;
    s.title = in.Text();
    t.sources.push_back(s);
  }
  t.media.push_back(tree::Media{"", in.Text(), "jpg", in.Text()});
  t.media.push_back(tree::Media{"", in.Text(), "pdf", in.Text()});
  static const char* const kTags[] = {"BIRT", "CHR",  "DEAT", "BURI", "OCCU",
                                      "MARR", "EVEN", "RESI", "_X"};
  static const char* const kRestrictions[] = {"", "confidential", "privacy", "locked", ""};
  const auto event = [&]() {
    tree::Event e;
    e.tag = kTags[in.Below(9)];
    e.type = in.Byte() % 3 == 0 ? in.Text() : "";
    e.value = in.Byte() % 3 == 0 ? in.Text() : "";
    e.date = in.Date();
    e.place = in.IndexOrNone(3);
    e.age = in.Byte() % 4 == 0 ? in.Text() : "";
    e.restriction = kRestrictions[in.Below(5)];
    if (in.Byte() % 3 == 0) e.notes.push_back(in.Below(3));
    if (in.Byte() % 3 == 0)
      e.citations.push_back(tree::Citation{in.IndexOrNone(2), in.Text(), in.Text(), "2", {}});
    if (in.Byte() % 5 == 0) e.media.push_back(in.Below(2));
    return e;
  };
  for (int i = 0; i < persons; ++i) {
    tree::Person p;
    p.xref = in.Byte() % 6 == 0 ? "" : "@" + in.Text() + "@";
    p.uid = in.Byte() % 2 == 0 ? in.Text() : "";
    p.number = in.Byte() % 4 == 0 ? 0 : i + 1;
    p.sex = "MFU "[in.Below(4)];
    for (int n = in.Below(3); n > 0; --n) {
      tree::PersonName name;
      name.full = in.Text();
      name.given = in.Text();
      name.surname = in.Text();
      name.surname_prefix = in.Byte() % 4 == 0 ? in.Text() : "";
      name.nickname = in.Byte() % 4 == 0 ? in.Text() : "";
      name.type = in.Byte() % 4 == 0 ? in.Text() : "";
      p.names.push_back(name);
    }
    for (int n = in.Below(5); n > 0; --n) p.events.push_back(event());
    if (in.Byte() % 3 == 0) p.notes.push_back(in.Below(3));
    if (in.Byte() % 4 == 0) p.media.push_back(in.Below(2));
    p.restriction = kRestrictions[in.Below(5)];
    t.persons.push_back(p);
  }
  for (int i = 0; i < families; ++i) {
    tree::Family f;
    f.husband = in.IndexOrNone(persons);
    f.wife = in.IndexOrNone(persons);
    for (int n = in.Below(5); n > 0; --n)
      if (persons > 0)
        f.children.push_back(tree::Child{in.Below(persons), in.Byte() % 3 == 0 ? in.Text() : ""});
    for (int n = in.Below(3); n > 0; --n) f.events.push_back(event());
    f.restriction = kRestrictions[in.Below(5)];
    if (in.Byte() % 5 == 0) f.media.push_back(in.Below(2));
    t.families.push_back(f);
  }
  // The persons' lists of families, mostly as the families say, sometimes not.
  for (int i = 0; i < families; ++i) {
    const tree::Family& f = t.families[i];
    for (int partner : {f.husband, f.wife})
      if (partner >= 0 && in.Byte() % 8 != 0) t.persons[partner].spouse_families.push_back(i);
    for (const tree::Child& c : f.children)
      if (in.Byte() % 8 != 0) t.persons[c.person].parent_families.push_back(i);
    if (persons > 0 && in.Byte() % 8 == 0)
      t.persons[in.Below(persons)].spouse_families.push_back(i);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in{std::string_view(reinterpret_cast<const char*>(data), size)};
  const tree::FamilyTree t = MakeTree(in);
  const bool show_all = in.Byte() % 4 == 0;
  TreeSite site = BuildTreeSite(t, CivilDate{2025, 6, 15}, show_all);
  std::map<std::string, std::string> files;
  // The documents as the builder would have copied them: a picture, another file, or none.
  if (in.Byte() % 2 == 0) site.media[0] = SiteMediaFile{"medias/ab/0123456789abcdef.png", true, ""};
  if (in.Byte() % 2 == 0)
    site.media[1] = SiteMediaFile{"medias/cd/fedcba9876543210.pdf", false, ""};
  for (const SiteMediaFile& m : site.media)
    if (!m.path.empty()) files.emplace(m.path, "");
  MakeSitePages(site, [&](const std::string& path, const std::string& bytes, int) {
    Check(files.emplace(path, bytes).second, "two pages of one name");
  });
  Check(files.size() >= 2 + 27 + t.persons.size(), "a page missing");
  const std::vector<std::string> problems = testhtml::SiteProblems(files);
  if (!problems.empty()) {
    std::fprintf(stderr, "%s\n", problems[0].c_str());
    Check(false, "a page is not well formed, or a link leads nowhere");
  }
  for (size_t i = 0; i < site.persons.size(); ++i)
    if (site.privacy[i].name_only)
      Check(site.persons[i].birth_year == 0 && site.persons[i].death_year == 0,
            "years of a person shown by name only");
  std::vector<testsearch::Entry> entries;
  Check(testsearch::ReadSearchData(files.at("recherche-donnees.js"), &entries),
        "the search data is not a well-formed array");
  Check(entries.size() == t.persons.size(), "a person missing from the search data");
  std::map<std::string, size_t> person_of_page;
  for (size_t i = 0; i < site.persons.size(); ++i) person_of_page[site.persons[i].page] = i;
  for (const testsearch::Entry& e : entries) {
    const auto found = person_of_page.find("personnes/" + e.page + ".html");
    Check(found != person_of_page.end(), "a search result leads to no page");
    if (site.privacy[found->second].name_only)
      Check(e.years.empty() && e.folded.find('|') == std::string::npos,
            "the search data tells more of a person shown by name only than the name");
  }
  return 0;
}
