// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// HtmlText.
#include "site/site_pages.h"

#include <string>

#include "site/site_text.h"

namespace {

constexpr const char* kSiteTitle = "Généalogie";

// "0 personne", "1 personne", "2 personnes": French keeps the singular below two.
std::string Count(long n, const char* singular, const char* plural) {
  return std::to_string(n) + " " + (n >= 2 ? plural : singular);
}

// `title` goes in unescaped: callers pass the site's own UTF-8 texts, not data. The elements html
// and body opened here are closed by kPageEnd, so a page must close its own elements in between.
// The stylesheet link is relative and needs style.css in the same folder as the pages, under the
// name SiteFiles gives it.
std::string PageStart(const std::string& title) {
  return "<!DOCTYPE html>\n"
         "<html lang=\"fr\">\n"
         "<head>\n"
         "<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta name=\"generator\" content=\"gedcom-site\">\n"
         "<title>" +
         title +
         "</title>\n"
         "<link rel=\"stylesheet\" href=\"style.css\">\n"
         "</head>\n"
         "<body>\n";
}

const char kPageEnd[] =
    "<footer>\n<p>Pages créées par gedcom-site à partir de GEDCOM.txt.</p>\n</footer>\n"
    "</body>\n</html>\n";

// 0 stands for the page of surnames that do not start with a letter.
std::string LetterLabel(char letter) {
  return letter == 0 ? std::string("Autres") : std::string(1, letter);
}

// The letters of the site, each a link to its page; `current` is the page shown (-1: index).
std::string LetterNav(const SiteModel& model, int current) {
  std::string html = "<nav aria-label=\"Lettres\">\n<ul class=\"lettres\">\n";
  html += current < 0 ? "<li><a href=\"index.html\" aria-current=\"page\">Index</a></li>\n"
                      : "<li><a href=\"index.html\">Index</a></li>\n";
  // The loop index is the page's index in the model, the same number that LetterPageHtml passes as
  // `current`. File names need no HtmlText, because PageFile builds them from a letter alone.
  for (size_t i = 0; i < model.pages.size(); ++i) {
    const LetterPage& page = model.pages[i];
    html += "<li><a href=\"" + page.file + "\"";
    // The style sheet highlights the current letter through this attribute, so it serves the look
    // as well as screen readers.
    if (static_cast<int>(i) == current) html += " aria-current=\"page\"";
    html += ">" + LetterLabel(page.letter) + "</a></li>\n";
  }
  return html + "</ul>\n</nav>\n";
}

std::string SexText(char sex) {
  if (sex == 'F') return "féminin";
  if (sex == 'M') return "masculin";
  // Values other than F and M end up here, so the page has a sex line for each person shown in
  // full.
  return "inconnu";
}

// "mariage le 12/05/1870 à Lyon", with what is known of the date and the place; neither when
// `private_details` (one of the two may be living).
std::string MarriageText(const LineFamilySlot& slot, bool private_details) {
  std::string text = "Mariage";
  // Returning before the date and place are read keeps them out of the page altogether; only the
  // word "Mariage" remains.
  if (private_details) return text;
  const std::string date = ShownText(slot.marriage_date);
  const std::string place = ShownText(slot.marriage_place);
  // A date text of question marks alone says nothing.
  if (date.find_first_not_of("?/") != std::string::npos) text += " le " + HtmlText(date);
  if (!place.empty()) text += " à " + HtmlText(place);
  return text;
}

std::string FamilyItem(const SiteModel& model, const SitePerson& p, int k) {
  const LineFamilySlot& slot = p.line->families[k];
  const long spouse = p.spouse[k];
  // 0 means no spouse is known and must be tested first, as it would index persons at -1. Only the
  // spouse is checked here, because PersonEntry returns before listing families when the person is
  // hidden.
  const bool spouse_hidden = spouse != 0 && model.persons[spouse - 1].hidden;
  std::string html = "<li>" + MarriageText(slot, spouse_hidden);
  const std::string spouse_name = ShownText(slot.spouse_name);
  // A known spouse is named from their own person record and linked to their entry. Otherwise the
  // name kept in the family slot is written without a link, and if that is empty too the item has
  // no "avec" part.
  if (spouse != 0)
    html += " avec <a href=\"" + PersonHref(model, spouse) + "\">" +
            HtmlText(model.persons[spouse - 1].name) + "</a>";
  else if (!spouse_name.empty())
    html += " avec " + HtmlText(spouse_name);
  return html + " <span class=\"famille\">(famille n° " + std::to_string(slot.family) +
         ")</span></li>\n";
}

// `number` counts from 1 and must be a person of the model: person 1 is at index 0.
std::string PersonEntry(const SiteModel& model, long number) {
  const SitePerson& p = model.persons[number - 1];
  // PersonHref ends its links with the same PersonAnchor, so this id is where they land.
  std::string html = "<li id=\"" + PersonAnchor(number) + "\"";
  html += p.hidden ? " class=\"vivant\">\n" : ">\n";
  html += "<h3>" + HtmlText(p.name.empty() ? std::string("(sans nom)") : p.name) + "</h3>\n";
  // The hidden entry is complete here, before birth, death, sex or families are read. A detail
  // added to the entry must come after this return, or it would be published for persons who may
  // be living. With show_all set, BuildSiteModel marks nobody as hidden and this branch is not
  // taken.
  if (p.hidden)
    return html +
           "<p class=\"masque\">Personne peut-être vivante : seul son nom est publié.</p>\n"
           "</li>\n";
  html += "<dl>\n";
  const std::string birth = ShownText(p.line->text1), death = ShownText(p.line->text2);
  if (!birth.empty()) html += "<dt>Naissance</dt><dd>" + HtmlText(birth) + "</dd>\n";
  if (!death.empty()) html += "<dt>Décès</dt><dd>" + HtmlText(death) + "</dd>\n";
  html += "<dt>Sexe</dt><dd>" + SexText(p.line->sex) + "</dd>\n</dl>\n";
  // Collected apart from `html` so that a person without a used slot gets no empty list.
  std::string families;
  // Unused slots are skipped without closing the gap: `k` must stay the slot's own index, because
  // p.spouse is indexed by it too.
  for (int k = 0; k < kFamilySlots; ++k)
    if (p.line->families[k].used) families += FamilyItem(model, p, k);
  if (!families.empty()) html += "<ul class=\"familles\">\n" + families + "</ul>\n";
  return html + "</li>\n";
}

std::string SurnameShown(const SurnameGroup& group) {
  // Persons without a surname form a group of their own, which still needs visible text for its
  // link and heading.
  return group.surname.empty() ? "(sans nom)" : HtmlText(group.surname);
}

std::string LivingNotice(const SiteModel& model) {
  // Tested before the count, because living_count includes persons who may be living even when
  // they are shown in full.
  if (model.show_all)
    return "<p class=\"vivants\">Toutes les personnes sont montrées en entier, y compris celles "
           "qui peuvent être vivantes.</p>\n";
  // The sentence is left open so that either ending can close it: none here, or a count such as "
  // : 1 personne.".
  std::string html =
      "<p class=\"vivants\">Les personnes qui peuvent être vivantes (nées il y a moins de "
      "100 ans, sans décès connu) ne sont montrées que par leur nom";
  if (model.living_count == 0) return html + " ; il n'y en a aucune ici.</p>\n";
  return html + " : " + Count(model.living_count, "personne", "personnes") + ".</p>\n";
}

}  // namespace

// The class names must match those written by the functions above. The :target rule colours the
// entry or person a link has just led to, which helps on a long letter page; printing removes that
// colour and the navigation.
const char kStyleSheet[] =
    "/* gedcom-site */\n"
    "body { font-family: Georgia, \"Times New Roman\", serif; line-height: 1.5; color: #222;\n"
    "  background: #fff; max-width: 46rem; margin: 0 auto; padding: 0 1rem 2rem; }\n"
    "header { border-bottom: 1px solid #999; }\n"
    "h1 { font-size: 1.75rem; margin: 0.75rem 0 0.25rem; }\n"
    "h2 { font-size: 1.35rem; margin: 1.5rem 0 0.5rem; border-bottom: 1px solid #ddd; }\n"
    "h3 { font-size: 1.1rem; margin: 0 0 0.25rem; }\n"
    "a { color: #1a4d8f; }\n"
    ".lettres { list-style: none; padding: 0; margin: 0.75rem 0; display: flex;\n"
    "  flex-wrap: wrap; gap: 0.25rem; }\n"
    ".lettres a { display: inline-block; min-width: 2.5rem; padding: 0.35rem 0.5rem;\n"
    "  text-align: center; border: 1px solid #ccc; border-radius: 0.25rem;\n"
    "  text-decoration: none; }\n"
    ".lettres a[aria-current] { background: #1a4d8f; color: #fff; }\n"
    ".noms { columns: 14rem; padding-left: 1.25rem; }\n"
    ".personnes { list-style: none; padding: 0; }\n"
    ".personnes > li { padding: 0.5rem 0; border-top: 1px solid #eee; }\n"
    ".personnes > li:target { background: #fff6d5; }\n"
    "dl { display: grid; grid-template-columns: max-content 1fr; gap: 0 1rem; margin: 0; }\n"
    "dt { font-weight: bold; }\n"
    "dd { margin: 0; }\n"
    ".familles { margin: 0.25rem 0 0; padding-left: 1.25rem; }\n"
    ".masque, .vivants, footer { color: #555; font-style: italic; }\n"
    "footer { margin-top: 2rem; border-top: 1px solid #999; font-size: 0.9rem; }\n"
    "@media print {\n"
    "  body { max-width: none; font-size: 11pt; color: #000; }\n"
    "  nav { display: none; }\n"
    "  a { color: inherit; text-decoration: none; }\n"
    "  .personnes > li { break-inside: avoid; }\n"
    "  .personnes > li:target { background: none; }\n"
    "}\n";

std::string IndexPage(const SiteModel& model) {
  std::string html = PageStart(kSiteTitle);
  html += "<header>\n<h1>" + std::string(kSiteTitle) + "</h1>\n<p class=\"compte\">" +
          Count(static_cast<long>(model.persons.size()), "personne", "personnes") + ", " +
          Count(model.family_count, "famille", "familles") + ".</p>\n</header>\n";
  // -1 marks the index itself as the current page, since the letter pages use indexes from 0.
  html += LetterNav(model, -1);
  html += "<main>\n" + LivingNotice(model);
  // Without persons there are no letter pages either; returning here avoids a heading over
  // nothing, and main is closed just the same.
  if (model.persons.empty()) return html + "<p>Il n'y a aucune personne.</p>\n</main>\n" + kPageEnd;
  html += "<h2>Index des noms</h2>\n";
  for (const LetterPage& page : model.pages) {
    html += "<section>\n<h3><a href=\"" + page.file + "\">" + LetterLabel(page.letter) +
            "</a></h3>\n<ul class=\"noms\">\n";
    // The link joins the page's file and the group's anchor, which LetterPageHtml writes as the id
    // of the group's section; the two must stay the same string.
    for (const SurnameGroup& group : page.surnames)
      html += "<li><a href=\"" + page.file + "#" + group.anchor + "\">" + SurnameShown(group) +
              "</a> (" + std::to_string(group.persons.size()) + ")</li>\n";
    html += "</ul>\n</section>\n";
  }
  return html + "</main>\n" + kPageEnd;
}

std::string LetterPageHtml(const SiteModel& model, size_t page_index, long& done,
                           EntryProgress progress) {
  // `page_index` is not checked and must be below pages.size().
  const LetterPage& page = model.pages[page_index];
  const std::string heading =
      page.letter == 0 ? std::string("Autres noms") : "Noms en " + LetterLabel(page.letter);
  std::string html = PageStart(heading + " – " + kSiteTitle);
  html += "<header>\n<p><a href=\"index.html\">" + std::string(kSiteTitle) + "</a></p>\n<h1>" +
          heading + "</h1>\n</header>\n";
  html += LetterNav(model, static_cast<int>(page_index));
  html += "<main>\n";
  // The total is that of the whole site, not of this page, to match `done`, which the caller
  // carries from page to page. With 3 persons on the first page and 2 on the second, the second
  // page reports 4 of 5 and then 5 of 5.
  const long n = static_cast<long>(model.persons.size());
  for (const SurnameGroup& group : page.surnames) {
    html += "<section id=\"" + group.anchor + "\">\n<h2>" + SurnameShown(group) +
            "</h2>\n<ul class=\"personnes\">\n";
    for (long number : group.persons) {
      html += PersonEntry(model, number);
      ++done;
      // Called after the entry is added, so `done` includes it. The name is passed as the model
      // holds it, in code page 437 and without HtmlText, unlike the text in the page.
      if (progress != nullptr) progress(done, n, model.persons[number - 1].name);
    }
    html += "</ul>\n</section>\n";
  }
  return html + "</main>\n" + kPageEnd;
}

// Builds all contents in memory and writes nothing to disk. The index and the style sheet come
// first, then the letter pages in the model's order.
std::vector<SiteFile> SiteFiles(const SiteModel& model, EntryProgress progress) {
  std::vector<SiteFile> files;
  files.push_back({"index.html", IndexPage(model)});
  files.push_back({"style.css", kStyleSheet});
  // Shared by all the LetterPageHtml calls below. Each person is in exactly one surname group, so
  // it ends at the number of persons; without persons there are no pages and `progress` is not
  // called.
  long done = 0;
  for (size_t i = 0; i < model.pages.size(); ++i)
    files.push_back({model.pages[i].file, LetterPageHtml(model, i, done, progress)});
  return files;
}
