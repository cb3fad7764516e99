/*
 * Turns the counters and issue lists of an import into the French text shown to the user.
 * ReportText first writes the fixed lines, present even when a count is 0, then the warnings, each
 * under its own condition. Helpers add the first examples in parentheses after a count and give an
 * empty string when there are none.
 */
#include "import/import_report.h"

#include "import/numbering.h"
#include "platform/host/cp437.h"
#include "platform/host/printable_text.h"

namespace {

std::string Number(long n) {
  return std::to_string(n);
}

// " (ligne 12 : « ... », ligne 40 : « ... », ...)" after a count, when there are issues.
std::string Details(const IssueList& issues) {
  if (issues.first.empty()) return "";
  std::string s = " (";
  for (size_t i = 0; i < issues.first.size(); ++i) {
    if (i > 0) s += ", ";
    s += "ligne " + Number(issues.first[i].line) + " : " + issues.first[i].text;
  }
  // The list holds only the first issues: with a count of 7 and 5 kept, the ellipsis stands for
  // the other 2.
  if (static_cast<size_t>(issues.count) > issues.first.size()) s += ", …";
  return s + ")";
}

// " (fichier « photos/jean.jpg », fichier « acte.pdf », …)" after a count of files.
std::string Files(const IssueList& files) {
  if (files.first.empty()) return "";
  std::string s = " (";
  for (size_t i = 0; i < files.first.size(); ++i)
    s += (i > 0 ? ", " : "") + std::string("fichier « ") + files.first[i].text + " »";
  if (static_cast<size_t>(files.count) > files.first.size()) s += ", …";
  return s + ")";
}

std::string Quoted(const IssueList& issues) {
  // Works on a copy, as the report is const. It suits issues whose text is a bare value; those of
  // bad_lines already carry their quotation marks and go straight to Details.
  IssueList quoted = issues;
  for (LineIssue& issue : quoted.first) issue.text = "« " + issue.text + " »";
  return Details(quoted);
}

// "1 note", "2 notes"; none is singular in French ("0 source").
std::string Counted(size_t n, const std::string& singular) {
  // Puts the "s" at the very end, so it suits only nouns with a regular plural and no words after
  // them.
  return std::to_string(n) + " " + singular + (n > 1 ? "s" : "");
}

}  // namespace

std::string TreeFileLine(const tree::FamilyTree& tree, const std::string& file_name) {
  // Events of persons and of families go into one total.
  size_t events = 0;
  for (const tree::Person& p : tree.persons) events += p.events.size();
  for (const tree::Family& f : tree.families) events += f.events.size();
  return "Arbre écrit dans " + file_name + " : " + Counted(tree.persons.size(), "personne") + ", " +
         Counted(tree.families.size(), "famille") + ", " + Counted(events, "événement") + ", " +
         Counted(tree.notes.size(), "note") + ", " + Counted(tree.sources.size(), "source") + "\n";
}

std::string ReportText(const ImportReport& r, const std::string& input_name) {
  std::string s;
  // The line end is added after the escaping, so that it is not itself treated as a control
  // character. Text from the file, such as names of media or bad lines, must go through here.
  auto line = [&](const std::string& text) { s += platform::EscapeTerminalControls(text) + "\n"; };
  line("Fichier lu : " + input_name + " (" + r.encoding + ", " + Number(r.lines) + " lignes)");
  line("Personnes lues : " + Number(r.persons_read) + ", écrites : " + Number(r.persons_written));
  line("Familles lues : " + Number(r.families_read) + ", écrites : " + Number(r.families_written));
  // Also decides the warning on the export further down. With 12 persons written and 10 exported
  // it is 2, and the line reads "10 sur 12 (2 laissées de côté)"; at 0 it reads "(toutes)".
  const long left_out = r.persons_written - r.persons_exported;
  line("Personnes reprises par l'export : " + Number(r.persons_exported) +
       (left_out > 0
            ? " sur " + Number(r.persons_written) + " (" + Number(left_out) + " laissées de côté)"
            : " (toutes)"));
  line("Noms coupés : " + Number(r.records.names_cut));
  line("Textes coupés : " + Number(r.records.texts_cut));
  line("Caractères translittérés : " + Number(r.records.characters.transliterated));
  line("Caractères remplacés par « ? » : " + Number(r.records.characters.replaced));
  // The count covers all such dates, the parentheses only the first ones.
  line("Dates non comprises : " + Number(r.records.dates_not_understood.count) +
       Quoted(r.records.dates_not_understood));
  line("Liens vers des fiches absentes : " + Number(r.missing_links.count) +
       Details(r.missing_links));
  line("Familles au-delà de cinq par personne : " + Number(r.records.references_beyond_five) +
       (r.records.persons_beyond_five > 0
            ? " (" + Number(r.records.persons_beyond_five) + " personnes)"
            : ""));
  line("Lignes illisibles, passées : " + Number(r.bad_lines.count) + Details(r.bad_lines));
  line("Documents introuvables : " + Number(r.missing_media.count) + Files(r.missing_media));

  if (r.encoding_guessed) {
    // An empty declaration means that the file names no character set; otherwise the declared name
    // is quoted, so the user can see what was not followed.
    line(r.declared.empty()
             ? "Attention : le fichier ne déclare pas son jeu de caractères ; lu en " + r.encoding +
                   "."
             : "Attention : jeu de caractères « " + r.declared +
                   " » non reconnu ou inexact ; lu en " + r.encoding + ".");
  }
  if (r.encoding_contradicted) {
    // The number of non-ASCII characters that spoke for the encoding used; the noun takes its
    // plural from 2.
    const long n = static_cast<long>(r.contradiction_evidence);
    line("Attention : le fichier se dit " + r.declared + " mais est écrit en " + r.encoding +
         " : lu en " + r.encoding + " (" + Number(n) + (n >= 2 ? " caractères" : " caractère") +
         " non ASCII).");
  }
  if (r.undecodable > 0) {
    // The two cases differ in what became of the bytes: in a text taken for UTF-8 or ASCII they
    // were read as Windows-1252, in another encoding they were replaced by a question mark.
    line(r.utf8_fallback
             ? "Attention : " + Number(static_cast<long>(r.undecodable)) +
                   " octets ne sont pas de l'UTF-8 valide ; lus en Windows-1252."
             : "Attention : " + Number(static_cast<long>(r.undecodable)) +
                   " octets ne sont pas définis en " + r.encoding + " ; remplacés par « ? ».");
  }
  if (!r.trailer)
    line("Attention : la fin du fichier (0 TRLR) manque ; il est peut-être incomplet.");
  if (r.duplicate_xrefs.count > 0)
    line("Attention : identifiants en double : " + Number(r.duplicate_xrefs.count) +
         Details(r.duplicate_xrefs) + " ; les liens vont à la première fiche.");
  // Either excess brings up the warning, and both differences are printed, so one of them may be
  // 0.
  if (r.persons_read > r.persons_written || r.families_read > r.families_written)
    line("Attention : la base tient au plus " + Number(kMostRecords) + " personnes et " +
         Number(kMostRecords) + " familles : " + Number(r.persons_read - r.persons_written) +
         " personnes et " + Number(r.families_read - r.families_written) +
         " familles n'y sont pas écrites.");
  // CountExportCut exports the smaller of the persons written and kExportedPersons, so a positive
  // left_out means that the limit was reached. With a limit of 10 and 12 written, the text names
  // persons 11 to 12. There is then at least one person, so root has been set.
  if (left_out > 0)
    line("Attention : l'export ne prend que les " + Number(kExportedPersons) +
         " premières personnes : les personnes " + Number(kExportedPersons + 1) + " à " +
         Number(r.persons_written) + " (" + Number(left_out) +
         ") seront laissées de côté. Les premières sont la partie de l'arbre la plus proche de " +
         r.root + ".");
  // Counts references, not families: a family past the limit counts once for each exported person
  // who refers to it.
  if (r.references_past_cut > 0)
    line("Attention : " + Number(r.references_past_cut) +
         " références familiales des personnes reprises désignent des familles au-delà de " +
         Number(kExportedPersons) + ", que l'export ignore.");
  // Counts only couples whose own family is within the limit and who have exactly one spouse
  // inside it.
  if (r.couples_split > 0)
    line("Attention : " + Number(r.couples_split) +
         " couples ont un conjoint au-delà de la personne " + Number(kExportedPersons) +
         " : l'export n'en montre pas le nom.");
  return s;
}
