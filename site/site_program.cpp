/*
 * Turns the command line into a SiteRequest, runs BuildSite while the site screen is up, and tells
 * the result either below the screen or in the progress window. Bad arguments leave through
 * BadUsage before anything is painted. The closing text is put together before the screen ends,
 * because FitsBelowScreen needs the whole of it to choose where it goes. Folder names, reasons and
 * arguments pass through EscapeTerminalControls on their way to these messages.
 */
#include "site/site_program.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/host/cp437.h"
#include "platform/host/printable_text.h"
#include "platform/host/version.h"
#include "platform/terminal/console.h"
#include "site/build_site.h"
#include "site/site_screen.h"

namespace {

const char kUsage[] =
    "Usage : gedcom-site [--tout] [--out DOSSIER]\n"
    "Crée un site web (pages HTML) à partir du fichier GEDCOM.txt du dossier courant et, quand\n"
    "il est là, de l'arbre entier GEDCOM.sqlite (une page par personne).\n"
    "  --out DOSSIER  écrit le site dans DOSSIER (par défaut : site, dans le dossier courant)\n"
    "  --tout         montre tout, y compris les personnes qui peuvent être vivantes (nées il\n"
    "                 y a moins de 100 ans, sans décès connu) et les fiches confidentielles ;\n"
    "                 sans lui, leur nom seul\n"
    "  --version      affiche la version\n"
    "Le site remplace le précédent une fois complet ; index.html est sa page d'accueil. Avec\n"
    "GEDCOM.sqlite, DOSSIER-confidentialite.txt, à côté du site, dit qui n'est montré que par\n"
    "son nom et pourquoi : à relire avant de publier le site.\n";

// Does not return, so callers need no else branch: in the --out case argv[++i] is reached only
// when a next argument exists.
[[noreturn]] void BadUsage(const std::string& why) {
  std::fprintf(stderr, "gedcom-site : %s\n%s", why.c_str(), kUsage);
  std::exit(2);
}

// French puts 0 and 1 in the singular: 1 gives "1 famille", 2 gives "2 familles". Fits only words
// whose plural is a plain "s".
std::string Plural(long n, const char* word) {
  return std::to_string(n) + " " + word + (n >= 2 ? "s" : "");
}

}  // namespace

int RunSiteBuilder(int argc, char** argv) {
  SiteRequest request;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (arg == "--version") {
      std::fputs(platform::VersionLine("gedcom-site").c_str(), stdout);
      return 0;
    } else if (arg == "--tout") {
      request.show_all = true;
    } else if (arg == "--out") {
      if (i + 1 >= argc) BadUsage("--out demande un dossier");
      // Moves i past the value, so a folder called "--tout" is taken as a folder and not as the
      // option. When --out is repeated, the last one holds.
      request.folder = argv[++i];
      if (request.folder.empty()) BadUsage("--out demande un dossier");
    } else {
      BadUsage("argument inconnu : " + platform::EscapeTerminalControls(arg));
    }
  }
  // The clock's date stands when GEDCOM_SITE_TODAY is unset or empty. A value that does not parse
  // ends the program with status 2 instead of falling back to the clock.
  request.today = TodayByClock();
  // Tests fix "today" so that who may be living does not depend on the year they run.
  if (const char* today = std::getenv("GEDCOM_SITE_TODAY"); today != nullptr && *today != 0)
    if (!ParseIsoDate(today, request.today))
      BadUsage("GEDCOM_SITE_TODAY n'est pas une date AAAA-MM-JJ : " +
               platform::EscapeTerminalControls(today));

  // Works in a pair with ShowSiteProgress, passed to BuildSite below: this one writes the waiting
  // message and the next progress call takes it away.
  request.waiting = ShowFolderBusy;
  PaintSiteScreen(TreeFileIsHere());
  platform::StartConsole("gedcom-site", platform::WithoutTerminal::kRunHeadless,
                         platform::ConsoleLanguage::kFrench);
  const SiteSummary summary = BuildSite(request, ShowSiteProgress);

  // The closing lines go below the screen, where the shell's prompt follows them; in a terminal
  // with no room there (exactly 80 x 25) they would cover the suite's title and scroll the
  // screen, so the progress window tells it instead.
  std::string counts =
      Plural(summary.persons, "personne") + ", " + Plural(summary.families, "famille");
  // The wording follows the number: 1 gives "1 montrée par son nom seul", 3 gives "3 montrées par
  // leur nom seul". The literals are cut after \x82 because the "e" that follows is a hexadecimal
  // digit and would join the escape.
  if (summary.hidden > 0)
    counts += ", " + std::to_string(summary.hidden) +
              platform::Cp437ToUtf8(summary.hidden >= 2 ? " montr\x82"
                                                          "es par leur nom seul"
                                                        : " montr\x82"
                                                          "e par son nom seul");
  // Escaped here once, since both ways of ending below show the same strings.
  const std::string index_path = platform::EscapeTerminalControls(summary.folder) + "/index.html";
  const std::string report = platform::EscapeTerminalControls(summary.report);
  std::string text =
      platform::Cp437ToUtf8("Site cr\x82\x82 : ") + index_path + " (" + counts + ")\n";
  if (!report.empty())
    text += "Confidentialité : " + report + " (à relire avant de publier le site)\n";
  const std::string left = platform::EscapeTerminalControls(summary.previous_left);
  const std::string because = platform::EscapeTerminalControls(summary.left_because);
  if (!left.empty())
    text += "L'ancien site n'a pas pu être supprimé entièrement : il reste dans " + left +
            ", car " + because + "\n";
  // The order differs between the branches for a reason: the printed text needs the terminal given
  // back first, while ShowSiteMade draws on the screen and must come before EndSiteScreen presents
  // it for the last time.
  if (platform::FitsBelowScreen(text)) {
    EndSiteScreen();
    std::fputs(text.c_str(), stdout);
  } else {
    ShowSiteMade(counts, index_path, report, left, because);
    EndSiteScreen();
  }
  return 0;
}
