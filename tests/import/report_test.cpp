// The report as the user reads it: one line per kind, the first issues with their line
// numbers, then the warnings.
#include <gtest/gtest.h>

#include <string>

#include "tests/import/import_helpers.h"

namespace {

TEST(Report, OneLinePerKindThenTheWarnings) {
  // Windows-1252 without a CHAR line, no trailer, a date not understood, a missing link, a bad
  // line, a duplicate identifier, a letter that code page 437 lacks (È).
  const std::string text =
      "0 HEAD\n"
      "0 @I1@ INDI\n1 NAME Andr\xE9 /Cr\xE8vecoeur/\n1 BIRT\n2 DATE vers l'an mil\n"
      "1 FAMS @F7@\n"
      "ligne perdue\n"
      "0 @I1@ INDI\n1 NAME Double /Double/\n";
  const ImportResult r = testimport::Import(text);
  ASSERT_EQ(r.status, ImportStatus::kDone);
  // The one transliterated letter is the è of the surname, which becomes È when put in capitals; é
  // stays as it is. The second I1 is still read and written as a person of its own, hence 2
  // persons.
  EXPECT_EQ(
      ReportText(r.report, "famille.ged"),
      "Fichier lu : famille.ged (Windows-1252, 9 lignes)\n"
      "Personnes lues : 2, écrites : 2\n"
      "Familles lues : 0, écrites : 0\n"
      "Personnes reprises par l'export : 2 (toutes)\n"
      "Noms coupés : 0\n"
      "Textes coupés : 0\n"
      "Caractères translittérés : 1\n"
      "Caractères remplacés par « ? » : 0\n"
      "Dates non comprises : 1 (ligne 5 : « vers l'an mil »)\n"
      "Liens vers des fiches absentes : 1 (ligne 6 : lien vers @F7@ absent)\n"
      "Familles au-delà de cinq par personne : 0\n"
      "Lignes illisibles, passées : 1 (ligne 7 : pas de numéro de niveau : « ligne perdue »)\n"
      "Documents introuvables : 0\n"
      "Attention : le fichier ne déclare pas son jeu de caractères ; lu en Windows-1252.\n"
      "Attention : la fin du fichier (0 TRLR) manque ; il est peut-être incomplet.\n"
      "Attention : identifiants en double : 1 (ligne 8 : identifiant @I1@ déjà employé) ; "
      "les liens vont à la première fiche.\n");
}

TEST(Report, OnlyTheFirstFiveIssuesAreListed) {
  std::string records = "0 @I1@ INDI\n";
  for (int i = 0; i < 7; ++i) records += "1 FAMC @F" + std::to_string(i) + "@\n";
  const ImportResult r = testimport::Import(testimport::Gedcom(records));
  const std::string report = ReportText(r.report, "x.ged");
  EXPECT_NE(report.find("Liens vers des fiches absentes : 7 (ligne 6 : lien vers @F0@ absent, "
                        "ligne 7 : lien vers @F1@ absent, ligne 8 : lien vers @F2@ absent, "
                        "ligne 9 : lien vers @F3@ absent, ligne 10 : lien vers @F4@ absent, …)\n"),
            std::string::npos)
      << report;
}

TEST(Report, TheTreeFileLineCountsWhatTheTreeHolds) {
  const ImportResult r = testimport::Import(testimport::Gedcom(
      "0 @I1@ INDI\n1 BIRT\n1 DEAT\n1 NOTE en place\n0 @I2@ INDI\n0 @F1@ FAM\n1 MARR\n"
      "0 @N1@ NOTE une fiche\n0 @S1@ SOUR\n"));
  // The bare BIRT, DEAT and MARR count as three events, and the note inside I1 and the note record
  // as two.
  EXPECT_EQ(TreeFileLine(r.tree, "GEDCOM.sqlite"),
            "Arbre écrit dans GEDCOM.sqlite : 2 personnes, 1 famille, 3 événements, 2 notes, "
            "1 source\n");
  // Zero takes the singular, as French requires.
  EXPECT_EQ(TreeFileLine(tree::FamilyTree{}, "GEDCOM.sqlite"),
            "Arbre écrit dans GEDCOM.sqlite : 0 personne, 0 famille, 0 événement, 0 note, "
            "0 source\n");
}

}  // namespace
