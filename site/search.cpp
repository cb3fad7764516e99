// The pages' own texts are French, written here in UTF-8; every text of the data goes through
// EscapeHtml or JsString.
#include "site/search.h"

#include <map>

#include "site/html_escape.h"
#include "site/index_pages.h"
#include "site/letter_folding.h"
#include "site/page_frame.h"
#include "site/person_link.h"
#include "site/site_text.h"

// kScriptStart and kScriptBody spell the two script names out again as literals, so a script
// renamed here must be renamed there too.
const char kSearchPage[] = "recherche.html";
const char kSearchScript[] = "recherche.js";
const char kSearchDataScript[] = "recherche-donnees.js";

namespace {

// What the script needs of letter_folding's table: one character per code point of
// U+00C0-U+024F and of U+1E00-U+1EFF ("." for none of its own, "*" for two letters), and the
// two-letter ones.
std::string FoldingTables() {
  std::string tables;
  // Filled by `table` as a side effect, so A and B must both be built before D is written. Being
  // ordered by code point, it gives the same text at each build.
  std::map<uint32_t, std::string> two;
  const auto table = [&](uint32_t first, uint32_t end) {
    std::string chars;
    // The script finds a letter by its position alone, charAt(c - 0xC0) in A: "é", U+00E9, is at
    // 0xE9 - 0xC0 = 41. Each code point must therefore add exactly one character, which is why a
    // two-letter base leaves only "*" here and goes to D.
    for (uint32_t cp = first; cp < end; ++cp) {
      const std::string base = LatinLetterBase(cp);
      if (base.size() == 2) two[cp] = base;
      chars += base.empty() ? "." : base.size() == 2 ? "*" : base;
    }
    return "\"" + chars + "\"";
  };
  // These bounds are repeated in the script's letter(): A covers U+00C0 up to but not including
  // U+0250, 400 characters, and B the 256 from U+1E00. Changing a range here without changing it
  // there would shift or lose letters.
  tables += "  var A = " + table(0xC0, 0x250) + ";\n";
  tables += "  var B = " + table(0x1E00, 0x1F00) + ";\n";
  // The keys are decimal code points, which is how JavaScript turns the number c into a property
  // name when the script reads D[c].
  tables += "  var D = {";
  bool first = true;
  for (const auto& [cp, letters] : two) {
    tables += (first ? "" : ", ") + std::to_string(cp) + ": \"" + letters + "\"";
    first = false;
  }
  return tables + "};\n";
}

// Opens the function that the end of kScriptBody closes. `here` must be computed at once, because
// document.currentScript is null later, in event handlers. Cutting the script's own name off its
// address leaves the site's root folder, so data and person links work from pages at any depth.
const char kScriptStart[] =
    "// gedcom-site : la recherche des personnes par leurs noms. Elle ne demande aucun serveur :\n"
    "// les données sont un script du site (recherche-donnees.js), chargé au premier usage.\n"
    "(function () {\n"
    "  \"use strict\";\n"
    "  var here = document.currentScript.src.replace(/recherche\\.js([?#].*)?$/, \"\");\n";

// The folding of letter_folding.cpp, and the search itself.
const char kScriptBody[] = R"js(
  function letter(c, ch) {
    if (c < 0x80) {
      if (c >= 65 && c <= 90) return String.fromCharCode(c + 32);
      return (c >= 97 && c <= 122) || (c >= 48 && c <= 57) ? ch : null;
    }
    if (c < 0xC0 || c === 0xD7 || c === 0xF7 || (c >= 0x2000 && c <= 0x206F) ||
        c === 0x3000 || c === 0xFEFF) return null;
    if (c >= 0x391 && c <= 0x3A9 && c !== 0x3A2) return String.fromCodePoint(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return String.fromCodePoint(c + 0x20);
    if (c >= 0x400 && c <= 0x40F) return String.fromCodePoint(c + 0x50);
    if (c >= 0x531 && c <= 0x556) return String.fromCodePoint(c + 0x30);
    var t = c < 0x250 ? A.charAt(c - 0xC0) : c >= 0x1E00 && c < 0x1F00 ? B.charAt(c - 0x1E00) : "";
    if (t === "*") return D[c];
    return t && t !== "." ? t : ch;
  }
  function fold(text) {
    var out = "", space = false;
    for (var ch of String(text)) {
      var l = letter(ch.codePointAt(0), ch);
      if (l === null) { space = out.length > 0; continue; }
      if (space) out += " ";
      space = false;
      out += l;
    }
    return out;
  }
  window.gedcomPlier = fold;

  var data = null, waiting = [], failed = false;
  function load(then) {
    if (data) { then(); return; }
    waiting.push(then);
    if (waiting.length > 1) return;
    var s = document.createElement("script");
    s.src = here + "recherche-donnees.js";
    s.onload = function () {
      data = window.gedcomRecherche || [];
      var w = waiting; waiting = [];
      w.forEach(function (f) { f(); });
    };
    s.onerror = function () { failed = true; waiting = []; };
    document.head.appendChild(s);
  }

  // Persons whose names hold every word of the query; those where each word starts a word of
  // their names come first.
  function find(query, max) {
    var words = fold(query).split(" ").filter(function (w) { return w; });
    var first = [], then = [], count = 0;
    if (!words.length) return { count: 0, list: [] };
    for (var i = 0; i < data.length; i++) {
      var names = " " + data[i][0], all = true, starts = true;
      for (var k = 0; k < words.length && all; k++) {
        if (names.indexOf(words[k]) < 0) all = false;
        else if (names.indexOf(" " + words[k]) < 0) starts = false;
      }
      if (!all) continue;
      count++;
      var into = starts ? first : then;
      if (into.length < max) into.push(data[i]);
    }
    return { count: count, list: first.concat(then).slice(0, max) };
  }

  function countText(n, shown) {
    if (n === 0) return "Aucune personne trouvée.";
    var text = n === 1 ? "1 personne trouvée" : n + " personnes trouvées";
    return text + (n > shown ? " ; voici les " + shown + " premières." : ".");
  }

  function show(list, status, query, max) {
    if (failed) { status.textContent = "Les données de la recherche manquent."; return; }
    var found = find(query, max);
    status.textContent = countText(found.count, found.list.length);
    list.textContent = "";
    found.list.forEach(function (p) {
      var li = document.createElement("li"), a = document.createElement("a");
      var name = document.createElement("bdi");
      a.href = here + "personnes/" + p[3] + ".html";
      name.textContent = p[1] || "(sans nom)";
      a.appendChild(name);
      li.appendChild(a);
      if (p[2]) {
        var years = document.createElement("span");
        years.className = "annees";
        years.textContent = p[2];
        li.appendChild(document.createTextNode(" "));
        li.appendChild(years);
      }
      list.appendChild(li);
    });
  }

  function links(list) { return Array.prototype.slice.call(list.querySelectorAll("a")); }

  function setUp() {
    var input = document.getElementById("recherche-nom");
    var box = document.getElementById("recherche-resultats");
    if (!input || !box) return;
    var status = document.createElement("p"), list = document.createElement("ul");
    status.setAttribute("role", "status");
    box.appendChild(status);
    box.appendChild(list);
    function update() {
      var query = input.value;
      if (!fold(query)) { box.hidden = true; return; }
      box.hidden = false;
      if (!data) status.textContent = "Chargement…";
      load(function () { if (input.value === query) show(list, status, query, KSHOWN); });
    }
    input.addEventListener("input", update);
    input.addEventListener("focus", function () { load(function () {}); });
    input.addEventListener("keydown", function (e) {
      if (e.key === "Escape") { box.hidden = true; }
      if (e.key === "ArrowDown" && !box.hidden && links(list).length) {
        e.preventDefault();
        links(list)[0].focus();
      }
    });
    list.addEventListener("keydown", function (e) {
      var all = links(list), at = all.indexOf(document.activeElement);
      if (e.key === "ArrowDown" && at + 1 < all.length) { e.preventDefault(); all[at + 1].focus(); }
      if (e.key === "ArrowUp") { e.preventDefault(); (at > 0 ? all[at - 1] : input).focus(); }
      if (e.key === "Escape") { box.hidden = true; input.focus(); }
    });
    document.addEventListener("click", function (e) {
      if (!box.contains(e.target) && e.target !== input) box.hidden = true;
    });

    // The search page shows the results of the query it was given.
    var page = document.getElementById("recherche-page");
    if (!page) return;
    var query = new URLSearchParams(window.location.search).get("q") || "";
    var pageStatus = document.createElement("p"), pageList = document.createElement("ol");
    pageStatus.setAttribute("role", "status");
    page.appendChild(pageStatus);
    page.appendChild(pageList);
    page.hidden = false;
    input.value = query;
    if (!fold(query)) { pageStatus.textContent = "Tapez un nom dans la case de recherche."; return; }
    pageStatus.textContent = "Chargement…";
    load(function () { show(pageList, pageStatus, query, KPAGE); });
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", setUp);
  else setUp();
})();
)js";

// Only the first occurrence is replaced, and a text without `what` comes back unchanged, so a
// marker must stand exactly once in the script.
std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  const size_t at = text.find(what);
  return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

}  // namespace

// Puts the script together. When it runs, load() fetches the data once: calls made meanwhile wait
// in a queue that is emptied when the data arrives. The box then shows results only if its input
// still holds the query they were asked for, so a slow load cannot bring back an outdated one.
std::string SearchScript() {
  // The limits become bare numbers in the calls to show(). find() counts all the matches but keeps
  // at most that many: 250 matches on the search page give "250 personnes trouvées ; voici les 200
  // premières."
  std::string body = Replaced(kScriptBody, "KSHOWN", std::to_string(kSearchResultsShown));
  body = Replaced(body, "KPAGE", std::to_string(kSearchPageResults));
  // The tables must come between the two parts: there A, B and D are local to the function opened
  // by kScriptStart and set before setUp can run.
  return kScriptStart + FoldingTables() + body;
}

// Rows follow the surname groups and their bearers, and the script keeps that order within its
// results. A person whom no group lists gets no row and cannot be found.
std::string SearchData(const TreeSite& site) {
  const tree::FamilyTree& tree = *site.tree;
  std::string js =
      "// gedcom-site : les noms que la recherche parcourt.\nwindow.gedcomRecherche = [\n";
  bool first = true;
  for (const SiteSurname& group : site.groups)
    for (int p : group.bearers) {
      const SitePersonEntry& entry = site.persons[p];
      // Must fold as the script folds the query, or a name could not be matched. The Latin tables
      // are shared, but the script's separators and its Greek, Cyrillic and Armenian ranges are
      // written by hand in kScriptBody and must be kept in step.
      std::string folded = FoldedWords(entry.name);
      // The other names start at 1, entry.name standing for the first. They are withheld from a
      // person shown by name only because the data file can be read by whoever opens the site. The
      // script turns "|" in a query into a space, so no query word matches across two names, while
      // the space after it lets the next name count as a word start. Two words may still match in
      // different names of one person.
      if (!site.privacy[p].name_only)
        for (size_t n = 1; n < tree.persons[p].names.size(); ++n)
          folded += " | " + FoldedWords(JoinedWords(tree.persons[p].names[n].full, " /"));
      // Only the middle is stored, since the script adds both ends again: "personnes/AB/NAME.html"
      // has 22 characters, and 22 - 10 - 5 leaves the 7 of "AB/NAME". The page must have this
      // form.
      const std::string prefix = "personnes/", suffix = ".html";
      const std::string page =
          entry.page.substr(prefix.size(), entry.page.size() - prefix.size() - suffix.size());
      // The script reads these by position: 0 to match, 1 as the link text, 2 as the years, 3 as
      // the page. Nothing here tests name_only for the years, so leaving them out is up to
      // YearsText.
      js += (first ? "" : ",\n") + std::string("[") + JsString(folded) + "," +
            JsString(entry.name) + "," + JsString(YearsText(site, p)) + "," + JsString(page) + "]";
      first = false;
    }
  return js + "\n];\n";
}

// The script looks for the id recherche-page, fills that section from the q parameter of the
// address and unhides it. Without the script it stays hidden, and the letter index below is what
// the reader can use.
std::string SearchPage(const TreeSite& site) {
  const std::string path = kSearchPage;
  std::string html =
      "<h1>Recherche</h1>\n<p>Tapez dans la case de recherche, en haut de chaque page, une "
      "partie d'un nom ou d'un prénom : les accents et les majuscules ne comptent pas "
      "(« etienne » trouve « Étienne »).</p>\n<section id=\"recherche-page\" "
      "aria-label=\"Résultats\" hidden></section>\n<h2>Index des noms</h2>\n<p>L'index mène "
      "aussi à chacun, sans le script de recherche :</p>\n" +
      LetterIndexList(site, path);
  return FramedPage(site, PageFrame{path, "Recherche"}, html);
}
