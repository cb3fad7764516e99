// A person's page on the site made from the tree (the small Lefebvre tree): everything of a
// person shown in full, brothers and sisters by birth order with the half ones marked, families
// with their spouse, events and children, the person shown by name only, RESN, --tout, and
// hostile texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "site/page_frame.h"
#include "site/person_page.h"
#include "site/tree_site_model.h"
#include "tests/support/html_matches.h"
#include "tests/support/lefebvre_tree.h"

namespace {

using testsite::Matches;

// Builds a site model of a small family in memory, renders one person's page at a time and
// searches the HTML for exact fragments. Page rebuilds the model from the tree as it stands and
// keeps it in site, which From then reads. A test may therefore edit the tree before calling Page,
// but needs a call to Page before From. The date is fixed because it decides who may be living:
// Marc, born in 1960 with no death recorded, is 65 on it.
const CivilDate kToday{2025, 6, 15};

// GoogleTest constructs a new fixture for each test, so a change made to the tree ends with the
// test that made it.
struct PersonPageTest : ::testing::Test {
  testtree::LefebvreTree f;
  // Replaces site as well as returning the page, so site reflects the show_all of the latest call.
  std::string Page(int person, bool show_all = false) {
    site = BuildTreeSite(f.b.tree, kToday, show_all);
    return PersonPage(site, person);
  }
  // The names the links of a section lead to, in order.
  std::vector<std::string> LinkedNames(const std::string& page, const std::string& section) {
    const size_t start = page.find("<h2 id=\"" + section + "\">");
    // A missing section gives an empty list, which a comparison with the expected names then
    // reports.
    if (start == std::string::npos) return {};
    // The slice stops at the first closing tag after the heading, so links of later sections stay
    // out. Without a closing tag the length still reaches past the end, and substr takes the rest
    // of the page.
    const std::string part = page.substr(start, page.find("</section>", start) - start);
    // Only a name directly followed by the end of its link counts; a name in a plain heading is
    // passed over.
    return Matches(part, "<bdi>([^<]*)</bdi></a>");
  }
  // The link from one person's page to another's.
  std::string From(int from, int to) {
    return Href(site.persons[from].page, site.persons[to].page);
  }
  TreeSite site;
};

// Looks for each text from the top of the page, so the order of the list is not checked. A missing
// text does not stop the others from being looked for.
void ExpectHas(const std::string& page, const std::vector<std::string>& texts) {
  for (const std::string& t : texts) EXPECT_NE(page.find(t), std::string::npos) << t;
}

TEST_F(PersonPageTest, APersonShownInFull) {
  const std::string page = Page(f.victor);
  ExpectHas(page,
            {"<title>Victor LEFEBVRE – Famille Lefebvre</title>",
             "<h1><bdi>Victor LEFEBVRE</bdi> <span class=\"annees\">(1840–1900)</span></h1>",
             "<dt>Sexe</dt><dd>masculin</dd>",
             "<dt>Naissance</dt>\n<dd>3 mars 1840, Rouen, Seine-Maritime, Normandie, France "
             "<a class=\"source\" href=\"#source-1\"",
             "<dt>Profession</dt>\n<dd>tonnelier, de 1860 à 1880", "<dt>Décès</dt>\n<dd>vers 1900",
             "Père : <a href=\"" + From(f.victor, f.pierre) +
                 "\"><bdi>Pierre LEFEBVRE</bdi></a> <span class=\"annees\">(1810–1880)</span>",
             "Mère : <a href=\"" + From(f.victor, f.anne) + "\"><bdi>Anne GARNIER</bdi>",
             "<h3 id=\"famille-1\">Conjoint inconnu</h3>",
             "<div class=\"note\">Tonnelier à Rouen.<br>\nMaître en 1870.</div>",
             "<li id=\"source-1\"><cite>Registres paroissiaux de Rouen</cite>, f° 12, fiabilité : "
             "directe\n<blockquote>Le trois mars mil huit cent quarante</blockquote>"});
  // His son and, under him, his grandson.
  EXPECT_EQ(LinkedNames(page, "familles"),
            (std::vector<std::string>{"Émile LEFEBVRE", "Henri LEFEBVRE"}));
  // Hélène is confidential: a name and a link, no years.
  EXPECT_EQ(LinkedNames(page, "fratrie"),
            (std::vector<std::string>{"Hélène LEFEBVRE", "Gustave LEFEBVRE"}));
  // The list item closes right after the link, which leaves no room for a span of years.
  EXPECT_NE(page.find("<bdi>Hélène LEFEBVRE</bdi></a></li>"), std::string::npos);
}

TEST_F(PersonPageTest, BrothersAndSistersByBirthOrderWithTheHalfOnesMarked) {
  // The file lists Pierre (1810), Paul (no date), Louise (an II = 1793); Jacques (1812) is of
  // Jean-Baptiste's second marriage.
  const struct {
    // A pointer to member, so that the table names a person without a fixture; f.*c.person below
    // gives that person's index in this test's tree.
    int testtree::LefebvreTree::*person;
    std::vector<std::string> siblings;
  } cases[] = {
      {&testtree::LefebvreTree::pierre, {"Louise LEFEBVRE", "Paul LEFEBVRE", "Jacques LEFEBVRE"}},
      {&testtree::LefebvreTree::paul, {"Louise LEFEBVRE", "Pierre LEFEBVRE", "Jacques LEFEBVRE"}},
      {&testtree::LefebvreTree::jacques, {"Louise LEFEBVRE", "Pierre LEFEBVRE", "Paul LEFEBVRE"}},
  };
  for (const auto& c : cases) {
    const std::string page = Page(f.*c.person);
    SCOPED_TRACE(site.persons[f.*c.person].name);
    // The whole list is compared, so the person must be absent from their own siblings. Paul, who
    // has no date, keeps his place after Pierre as in the file: Jacques's list runs Louise (1793),
    // Pierre (1810), Paul.
    EXPECT_EQ(LinkedNames(page, "fratrie"), c.siblings);
  }
  EXPECT_NE(Page(f.pierre).find("<bdi>Jacques LEFEBVRE</bdi></a> <span class=\"annees\">(né en "
                                "1812)</span> <span class=\"demi\">(demi-frère)</span>"),
            std::string::npos);
  // All three are half siblings to Jacques, and the word agrees with the sex of each: Louise comes
  // first, hence one "demi-sœur" before two "demi-frère".
  EXPECT_EQ(Matches(Page(f.jacques), "\\((demi-[^)]*)\\)"),
            (std::vector<std::string>{"demi-sœur", "demi-frère", "demi-frère"}));
}

// The list of links is compared in full, so it also shows who is left out: Louise's son Léon
// follows her, but her husband Ivan is not linked here.
TEST_F(PersonPageTest, EachFamilyWithItsSpouseItsEventsAndItsChildren) {
  const std::string page = Page(f.jean_baptiste);
  ExpectHas(page, {"<h2 id=\"familles\">Familles</h2>",
                   "<h3 id=\"famille-1\">Avec <a href=\"" + From(f.jean_baptiste, f.marie_therese) +
                       "\"><bdi>Marie-Thérèse DUBOIS</bdi></a> <span "
                       "class=\"annees\">(1770–1850)</span></h3>",
                   "<dt>Mariage</dt>\n<dd>12 mai 1789, Rouen, Saint-Maclou",
                   "<h3 id=\"famille-2\">Avec <a href=\"" + From(f.jean_baptiste, f.rose),
                   "<dt>Mariage</dt>\n<dd>1811"});
  // Each child followed by their own children.
  EXPECT_EQ(LinkedNames(page, "familles"),
            (std::vector<std::string>{"Marie-Thérèse DUBOIS", "Louise LEFEBVRE", "Léon Петров",
                                      "Pierre LEFEBVRE", "Victor LEFEBVRE", "Hélène LEFEBVRE",
                                      "Gustave LEFEBVRE", "Paul LEFEBVRE", "Rose MARTIN",
                                      "Jacques LEFEBVRE"}));
  // The Republican birth, with its Gregorian day; a name in another script, as written.
  ExpectHas(Page(f.louise),
            {"<dd>5 brumaire an II (26 octobre 1793)",
             "Avec <a href=\"" + From(f.louise, f.ivan) + "\"><bdi>Иван Петров</bdi></a>"});
  // Léon bears his father's surname in Cyrillic beside a given name in Latin letters, and the
  // heading keeps both.
  ExpectHas(Page(f.leon), {"<h1><bdi>Léon Петров</bdi>"});
}

TEST_F(PersonPageTest, APersonWhoMayBeLivingShowsTheNameAndTheFamilyOnly) {
  const std::string marc = Page(f.marc);
  ExpectHas(marc,
            {"<h1><bdi>Marc LEFEBVRE</bdi></h1>",
             "<p class=\"masque\">Personne peut-être vivante : seul son nom est publié.</p>",
             "Père : <a href=\"" + From(f.marc, f.henri),
             "Avec <a href=\"" + From(f.marc, f.julie) + "\"><bdi>Julie ROUX</bdi></a></h3>"});
  EXPECT_EQ(LinkedNames(marc, "familles"),
            (std::vector<std::string>{"Julie ROUX", "Camille LEFEBVRE", "Théo LEFEBVRE"}));
  // Labels are searched for as well as values: an empty "Naissance" or "Sources" entry would
  // already tell that something is held back.
  for (const char* secret : {"1960", "Lyon", "ingénieur", "Lilas", "2015", "Mariage", "Sexe",
                             "masculin", "Naissance", "Sources", "Notes"})
    EXPECT_EQ(marc.find(secret), std::string::npos) << secret;
  // Where others name them: no years, no marriage of theirs.
  const std::string henri = Page(f.henri);
  // The line ends right after the link, so Marc's years do not follow his name on his father's
  // page.
  EXPECT_NE(henri.find("<bdi>Marc LEFEBVRE</bdi></a>\n"), std::string::npos);
  // Camille's page must not give away her parent either: 1960 is Marc's year of birth.
  for (const char* secret : {"1960", "Villeurbanne", "née en 1990"})
    EXPECT_EQ(Page(f.camille).find(secret), std::string::npos) << secret;
  ExpectHas(Page(f.helene), {"Fiche confidentielle : seul le nom est publié."});
  EXPECT_EQ(Page(f.helene).find("1842"), std::string::npos);
}

// Passing true for show_all lifts both reasons for hiding: Marc may be living, Hélène is marked
// confidential. Gustave is rendered without it, since a locked record hides nothing.
TEST_F(PersonPageTest, EverythingWithToutAndLockedRecordsInFull) {
  ExpectHas(Page(f.marc, true),
            {"<h1><bdi>Marc LEFEBVRE</bdi> <span class=\"annees\">(né en 1960)</span></h1>",
             "<dd>2 avril 1960, Lyon", "<dt>Profession</dt>\n<dd>ingénieur",
             "<div class=\"note\">Habite rue des Lilas</div>", "<dd>20 juin 2015, Lyon"});
  ExpectHas(Page(f.helene, true), {"(1842–1900)"});
  // RESN locked is shown in full; its nickname is data like any other.
  ExpectHas(Page(f.gustave), {"(1845–1910)", "<dt>Surnom</dt><dd>&lt;b&gt;Gus&lt;/b&gt;</dd>"});
}

TEST_F(PersonPageTest, AnEventOrAFamilyMarkedConfidentialKeepsItsDetailsBack) {
  // The mark is set on the event alone, through the reference that Event returns; Victor himself
  // is still shown in full.
  f.b.Event(f.victor, "RESI", testtree::Day(1850), "Paris").restriction = "confidential";
  f.b.tree.families[f.jb_marriage].restriction = "privacy";
  EXPECT_EQ(Page(f.victor).find("Paris"), std::string::npos);
  // Finding Paris here proves that the event is in the tree and that the search above failed
  // because of its mark.
  EXPECT_NE(Page(f.victor, true).find("Paris"), std::string::npos);
  const std::string jb = Page(f.jean_baptiste);
  // Only the marriage of 1789 is marked, so its place has to go while the date of the second one
  // stays.
  EXPECT_EQ(jb.find("Saint-Maclou"), std::string::npos);
  EXPECT_NE(jb.find("<dd>1811"), std::string::npos);  // the other marriage
}

TEST_F(PersonPageTest, DataNeverBecomesMarkup) {
  // The bytes E2 80 AE are U+202E, the right-to-left override, which would make a browser display
  // the text after it reversed. Escaping does not touch it, so the page has to drop it.
  f.b.tree.persons[f.paul].names[0].full = "Paul <script>alert(1)</script> \xE2\x80\xAEnuj /X/";
  // The quote and bracket would close an attribute and its tag if the type were written out raw.
  f.b.Event(f.paul, "EVEN").type = "\"><img src=x>";
  f.b.tree.persons[f.paul].notes.push_back(f.b.Note("a & b < c\n<i>"));
  const std::string page = Page(f.paul);
  // These searches cover the whole page, so they also rely on the page's own markup having no bare
  // script or i tag and no image; adding one to the frame would fail this test.
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_EQ(page.find("<img"), std::string::npos);
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_EQ(page.find("\xE2\x80\xAE"), std::string::npos);
  ExpectHas(page,
            {"<bdi>Paul &lt;script&gt;alert(1)&lt; script&gt; nuj X</bdi>",  // a slash parts words
             "<dt>&quot;&gt;&lt;img src=x&gt;</dt>", "a &amp; b &lt; c<br>\n&lt;i&gt;"});
}

}  // namespace
