// The site's pages from a small GEDCOM.txt: the index's counts and order, the person entries and
// their spouse links, living persons hidden or shown, hostile names escaped, an empty file, and
// every link leading to a file and an anchor of the site.
#include "site/site_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "site/gedcom_txt.h"
#include "site/site_model.h"
#include "tests/support/gedcom_txt_lines.h"
#include "tests/support/html_matches.h"

namespace {

using testsite::Matches;

using testsite::Line;

// Passed to the model in place of the real date, so the persons born in 1990 and 1992 go on
// counting as possibly living.
const CivilDate kToday{2025, 6, 15};

// Fills everything but the family slots, which the caller sets afterwards. The birth and death are
// free texts, not dates.
Line Person(const std::string& id, const std::string& name1, const std::string& name2,
            const std::string& sex, const std::string& birth, const std::string& death) {
  Line l;
  l.id = id;
  l.name1 = name1;
  l.name2 = name2;
  l.sex = sex;
  l.text1 = birth;
  l.text2 = death;
  return l;
}

// Eight persons: a couple, a living couple (one of them with a hostile name), a dead person
// married to one of the living, a surname in lower case, no surname, a surname of digits.
std::vector<Line> SmallFamily() {
  // The texts are in the DOS character set of the input: \x82 is é, \x85 is à and \x90 is É. A
  // literal is broken off after \x82 where the next letter is a hex digit, such as c, d or e,
  // because a hex escape takes in all the hex digits that follow and would swallow that letter.
  std::vector<Line> lines = {
      Person("1", "DURAND", "Jean", "M", "n\x82 le 02/03/1850 \x85 Lyon",
             "d\x82"
             "c\x82"
             "d\x82 en 1920"),
      Person("2", "MARTIN", "Marie", "F",
             "n\x82"
             "e en 1852",
             "d\x82"
             "c\x82"
             "d\x82"
             "e en 1930"),
      Person("3", "\x90TIENNE", "Luc", "M", "n\x82 le 01/01/1990", ""),
      Person("4", "<script>alert(1)</script>", "Zo\x82", "F",
             "n\x82"
             "e en 1992",
             ""),
      Person("5", "durand", "Paul & \"Jo\"", "M", "n\x82 en 1880", "mort \x85 l'ennemi"),
      Person("6", "", "Inconnu", " ", "", ""),
      Person("7", "1ER", "Empire", "M", "", ""),
      Person("8", "DURAND", "Anne", "F",
             "n\x82"
             "e en 1870",
             "d\x82"
             "c\x82"
             "d\x82"
             "e en 1950"),
  };
  // A slot holds the family's number, the date, the place and the spouse's name. A marriage stands
  // in the line of both partners under the same number, so 7 slots describe 4 families.
  lines[0].slots[0] = {"1", "12/05/1875", "Lyon", "MARTIN Marie"};
  lines[1].slots[0] = {"1", "12/05/1875", "Lyon", "DURAND Jean"};
  lines[2].slots[0] = {"2", "01/09/2015", "Paris", "<script>alert(1)</script> Zo\x82"};
  // A second marriage, to a person who is dead. It serves to check what her entry may tell about a
  // husband who may be living.
  lines[2].slots[1] = {"4", "01/01/1950", "Nice", "DURAND Anne"};
  lines[3].slots[0] = {"2", "01/09/2015", "Paris", "\x90TIENNE Luc"};
  lines[4].slots[0] = {"3", "?\?/?\?/????", "", "ABSENT Personne"};
  lines[7].slots[0] = {"4", "01/01/1950", "Nice", "\x90TIENNE Luc"};
  return lines;
}

struct Site {
  std::vector<PersonLine> persons;
  SiteModel model;
  std::map<std::string, std::string> files;  // name -> bytes
};

// show_all is passed on to the model and decides whether those who may be living are given in
// full. The result lives on the heap, so its persons keep their address when it is handed back.
std::unique_ptr<Site> Build(const std::vector<Line>& lines, bool show_all) {
  auto site = std::make_unique<Site>();
  const GedcomTxt txt = ParseGedcomTxt(testsite::GedcomTxtText(lines));
  // bad_line 0 means that the text was read to its end; otherwise the parser's message is printed.
  EXPECT_EQ(txt.bad_line, 0) << txt.problem;
  site->persons = txt.persons;
  // Built from the persons kept in the Site and not from txt, so whatever the model refers to in
  // them outlasts this function.
  site->model = BuildSiteModel(site->persons, show_all, kToday);
  for (SiteFile& f : SiteFiles(site->model, nullptr)) site->files[f.name] = f.bytes;
  return site;
}

// The text of the element <li id="anchor">...</li> of a letter page (entries hold no nested li
// before their family list, which ends with the entry).
std::string Entry(const std::string& page, const std::string& anchor) {
  // The closing quote is part of the search, so "p1" does not find "p10". An anchor that is not
  // there gives an empty text, which fails the searches for expected words.
  const size_t start = page.find("<li id=\"" + anchor + "\"");
  if (start == std::string::npos) return "";
  // Both searches for the end start after the heading, so the entry's own opening tag is not
  // mistaken for the next one.
  const size_t h3 = page.find("</h3>", start);
  size_t end = page.find("</li>\n</ul>\n</section>", h3);
  const size_t next = page.find("<li id=\"p", h3);
  // An entry ends where the next one begins or, for the last under a surname, where the section
  // closes. The nearer of the two is taken, as the section's end may lie several entries further
  // on.
  if (next != std::string::npos && next < end) end = next;
  return page.substr(start, end - start);
}

TEST(SitePages, IndexCountsPersonsAndFamiliesAndListsSurnamesInOrder) {
  const auto site = Build(SmallFamily(), false);
  const std::string& index = site->files.at("index.html");
  // Families are counted by number and not by slot. Number 3 counts too, although one of its
  // partners is not among the persons.
  EXPECT_NE(index.find("<p class=\"compte\">8 personnes, 4 familles.</p>"), std::string::npos);
  // Letters A-Z as their surnames sort, the names that do not start with a letter last.
  EXPECT_EQ(Matches(index, "<h3><a href=\"([^\"]*)\">"),
            (std::vector<std::string>{"lettre-d.html", "lettre-e.html", "lettre-m.html",
                                      "lettre-s.html", "autres.html"}));
  // Surnames that differ in case stay separate rows, side by side. The missing surname is listed
  // before the one that starts with a digit.
  EXPECT_EQ(
      Matches(index, "<li><a href=\"[^\"]*#[^\"]*\">([^<]*)</a> \\(\\d+\\)</li>"),
      (std::vector<std::string>{"DURAND", "durand", "ÉTIENNE", "MARTIN",
                                "&lt;script&gt;alert(1)&lt;/script&gt;", "(sans nom)", "1ER"}));
  EXPECT_NE(index.find("<a href=\"lettre-d.html#nom-durand\">DURAND</a> (2)"), std::string::npos);
  // "DURAND" and "durand" give the same anchor, so the second gets "-2"; without it two sections
  // would share an id and the link would lead to the first.
  EXPECT_NE(index.find("<a href=\"lettre-d.html#nom-durand-2\">durand</a> (1)"), std::string::npos);
  EXPECT_NE(index.find("<a href=\"autres.html#nom\">(sans nom)</a> (1)"), std::string::npos);
}

TEST(SitePages, EntriesShowTextsSexAndFamiliesWithSpouseLinks) {
  const auto site = Build(SmallFamily(), false);
  const std::string& d = site->files.at("lettre-d.html");
  // Within a surname, by given names: Anne (8) before Jean (1).
  EXPECT_EQ(Matches(d, "<li id=\"(p\\d+)\""), (std::vector<std::string>{"p8", "p1", "p5"}));
  const std::string jean = Entry(d, "p1");
  EXPECT_NE(jean.find("<h3>DURAND Jean</h3>"), std::string::npos) << jean;
  EXPECT_NE(jean.find("<dt>Naissance</dt><dd>né le 02/03/1850 à Lyon</dd>"), std::string::npos);
  EXPECT_NE(jean.find("<dt>Décès</dt><dd>décédé en 1920</dd>"), std::string::npos);
  EXPECT_NE(jean.find("<dt>Sexe</dt><dd>masculin</dd>"), std::string::npos);
  EXPECT_NE(jean.find("<li>Mariage le 12/05/1875 à Lyon avec <a href=\"lettre-m.html#p2\">MARTIN "
                      "Marie</a> <span class=\"famille\">(famille n° 1)</span></li>"),
            std::string::npos)
      << jean;
  const std::string marie = Entry(site->files.at("lettre-m.html"), "p2");
  EXPECT_NE(marie.find("avec <a href=\"lettre-d.html#p1\">DURAND Jean</a>"), std::string::npos)
      << marie;
  // A spouse who is not among the persons is named without a link; an unknown date is left out.
  const std::string paul = Entry(d, "p5");
  // "Mariage" is followed directly by "avec": neither the question marks of the date nor the empty
  // place leave anything behind.
  EXPECT_NE(paul.find("<li>Mariage avec ABSENT Personne <span class=\"famille\">(famille n° 3)"),
            std::string::npos)
      << paul;
  const std::string nobody = Entry(site->files.at("autres.html"), "p6");
  // Without a surname the heading is the given name alone, with no space before it. A blank sex is
  // written "inconnu", and without slots there is no family list at all.
  EXPECT_NE(nobody.find("<h3>Inconnu</h3>"), std::string::npos) << nobody;
  EXPECT_NE(nobody.find("<dd>inconnu</dd>"), std::string::npos) << nobody;
  EXPECT_EQ(nobody.find("<ul class=\"familles\">"), std::string::npos) << nobody;
}

TEST(SitePages, PersonsWhoMayBeLivingShowTheirNameOnlyUnlessAllIsAsked) {
  const auto hidden = Build(SmallFamily(), false);
  const std::string luc = Entry(hidden->files.at("lettre-e.html"), "p3");
  EXPECT_NE(luc.find("<h3>ÉTIENNE Luc</h3>"), std::string::npos) << luc;
  EXPECT_NE(luc.find("seul son nom est publié"), std::string::npos) << luc;
  // The word "famille" is among these, so it is the whole list of marriages that must be gone, not
  // just its dates.
  for (const char* secret : {"1990", "Paris", "masculin", "famille"})
    EXPECT_EQ(luc.find(secret), std::string::npos) << secret;
  // The dead spouse of a living person: the link, but not the marriage's date and place.
  const std::string anne = Entry(hidden->files.at("lettre-d.html"), "p8");
  EXPECT_NE(anne.find("<li>Mariage avec <a href=\"lettre-e.html#p3\">ÉTIENNE Luc</a>"),
            std::string::npos)
      << anne;
  // Anne died in 1950 and is shown in full, so this is her entry holding back a detail of Luc's.
  // Her line has the place, and it must not come out through her.
  EXPECT_EQ(anne.find("Nice"), std::string::npos) << anne;
  // The two are those born in 1990 and 1992. Person 6, who has no birth or death text, is not
  // among them: the entry checked above shows the sex.
  EXPECT_NE(hidden->files.at("index.html").find("ne sont montrées que par leur nom : 2 personnes."),
            std::string::npos);

  // The same lines with show_all set, so the details looked for here are those found missing
  // above.
  const auto all = Build(SmallFamily(), true);
  const std::string luc_all = Entry(all->files.at("lettre-e.html"), "p3");
  EXPECT_NE(luc_all.find("<dd>né le 01/01/1990</dd>"), std::string::npos) << luc_all;
  EXPECT_NE(luc_all.find("Mariage le 01/09/2015 à Paris avec <a href=\"lettre-s.html#p4\">"),
            std::string::npos)
      << luc_all;
  EXPECT_NE(Entry(all->files.at("lettre-d.html"), "p8").find("Mariage le 01/01/1950 à Nice"),
            std::string::npos);
  EXPECT_NE(all->files.at("index.html").find("Toutes les personnes sont montrées en entier"),
            std::string::npos);
}

TEST(SitePages, TextsFromTheDataAreEscaped) {
  // All is shown, so that as many texts of the data as possible reach the pages.
  const auto site = Build(SmallFamily(), true);
  for (const auto& [name, bytes] : site->files) {
    SCOPED_TRACE(name);
    // The pages of this site have no script of their own, so any "<script" found would have come
    // from the surname of person 4.
    EXPECT_EQ(bytes.find("<script"), std::string::npos);
    EXPECT_EQ(bytes.find("\"Jo\""), std::string::npos);
  }
  const std::string& s = site->files.at("lettre-s.html");
  EXPECT_NE(s.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>"), std::string::npos);
  // The anchor is made of the surname's words joined by hyphens, so no sign of the markup gets
  // into the attribute.
  EXPECT_NE(s.find("id=\"nom-script-alert-1-script\""), std::string::npos);
  const std::string paul = Entry(site->files.at("lettre-d.html"), "p5");
  EXPECT_NE(paul.find("<h3>durand Paul &amp; &quot;Jo&quot;</h3>"), std::string::npos) << paul;
  EXPECT_NE(paul.find("<dd>mort à l&#39;ennemi</dd>"), std::string::npos) << paul;
}

TEST(SitePages, AnEmptyFileGivesASiteThatSaysThereAreNoPersons) {
  const auto site = Build({}, false);
  // No letter page is written when there is no surname to put on it.
  EXPECT_EQ(site->files.size(), 2u);  // index.html and style.css
  const std::string& index = site->files.at("index.html");
  EXPECT_NE(index.find("0 personne, 0 famille."), std::string::npos) << index;
  EXPECT_NE(index.find("Il n'y a aucune personne."), std::string::npos) << index;
}

TEST(SitePages, PagesAreSelfContainedFrenchHtml) {
  const auto site = Build(SmallFamily(), false);
  for (const auto& [name, bytes] : site->files) {
    if (name == "style.css") continue;
    SCOPED_TRACE(name);
    // rfind from position 0 can match at the very start and nowhere else, so this checks how the
    // page begins.
    EXPECT_EQ(
        bytes.rfind("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">", 0),
        0u);
    EXPECT_NE(bytes.find("<link rel=\"stylesheet\" href=\"style.css\">"), std::string::npos);
    for (const char* tag : {"<header>", "<nav ", "<main>", "<footer>"})
      EXPECT_NE(bytes.find(tag), std::string::npos) << tag;
    EXPECT_EQ(bytes.find("<script"), std::string::npos);
    EXPECT_EQ(bytes.find("//"), std::string::npos) << "a reference to elsewhere";
  }
  EXPECT_NE(site->files.at("style.css").find("@media print"), std::string::npos);
}

TEST(SitePages, EveryLinkLeadsToAFileAndAnAnchorOfTheSite) {
  // Both ways are tried because hiding persons leaves out entries and marriages, and with them
  // links and anchors.
  for (bool show_all : {false, true}) {
    const auto site = Build(SmallFamily(), show_all);
    std::map<std::string, std::set<std::string>> anchors;
    for (const auto& [name, bytes] : site->files)
      for (const std::string& id : Matches(bytes, "id=\"([^\"]*)\"")) {
        // insert().second is false for an id already seen in the same file. The same id in two
        // files is allowed, since a link names its file.
        EXPECT_TRUE(anchors[name].insert(id).second) << name << ": id " << id << " twice";
      }
    int links = 0;
    // Begins once the anchors of all files are collected, because a link may lead to a file that
    // comes later in the map.
    for (const auto& [name, bytes] : site->files)
      for (const std::string& href : Matches(bytes, "href=\"([^\"]*)\"")) {
        ++links;
        const size_t hash = href.find('#');
        // Without "#" hash is npos and the whole link is the file. A link of "#" and an anchor
        // alone would give an empty name and fail, so links must name their file even within a
        // page.
        const std::string file = href.substr(0, hash);
        ASSERT_TRUE(site->files.count(file)) << name << ": " << href;
        if (hash != std::string::npos) {
          EXPECT_TRUE(anchors[file].count(href.substr(hash + 1))) << name << ": " << href;
        }
      }
    // Keeps the test from passing on nothing, should the pattern stop matching the way links are
    // written.
    EXPECT_GT(links, 50);
  }
}

TEST(SitePages, TheSameInputGivesTheSameBytes) {
  const auto a = Build(SmallFamily(), false);
  const auto b = Build(SmallFamily(), false);
  // Compares the names of the files as well as their bytes. Both sites are built from scratch, so
  // an order that depended on memory addresses could show up as a difference.
  EXPECT_EQ(a->files, b->files);
}

}  // namespace
