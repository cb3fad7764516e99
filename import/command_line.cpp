/*
 * Turns the importer's arguments into a CommandLine and supplies the French usage texts. One pass
 * from left to right sets a field for each option and collects everything else as operands, which
 * are counted and assigned only after the loop. Nothing is thrown: a mistake is left as text in
 * the error field, so a caller has to look at error, help and version before it uses the input.
 */
#include "import/command_line.h"

#include "import/gedcom_import.h"

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  std::vector<std::string> operands;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // After this every argument is an operand, so a file whose name begins with a dash can be
    // given, and a second "--" is an operand too.
    if (options && a == "--") {
      options = false;
    } else if (options && (a == "--help" || a == "-h")) {
      cl.help = true;
    } else if (options && a == "--version") {
      cl.version = true;
    } else if (options && a == "--site") {
      cl.site = true;
    } else if (options && a == "--root") {
      if (i + 1 == args.size()) {
        cl.error = "--root attend l'identifiant d'une personne (par exemple --root @I12@)";
        return cl;
      }
      // Stepping over the value keeps the loop from reading it again as an operand.
      cl.root = args[++i];
    } else if (options && a.rfind("--root=", 0) == 0) {
      cl.root = a.substr(7);
    } else if (options && a.size() > 1 && a[0] == '-') {
      cl.error = "option inconnue : " + a;
      return cl;
    } else {
      operands.push_back(a);
    }
  }
  // Help and version need no file, so they return before the operands are counted. An unknown
  // option has already returned with its error, even if --help came before it.
  if (cl.help || cl.version) return cl;
  if (operands.empty()) {
    cl.error = "il manque le fichier GEDCOM à lire";
  } else if (operands.size() > 2) {
    cl.error = "trop d'arguments : " + operands[2];
  } else {
    cl.input = operands[0];
    if (operands.size() == 2) cl.directory = operands[1];
  }
  // Only an identifier with a space, a tab or an @ is examined, and only if no earlier error would
  // be overwritten. In the form AsXref gives, the first @ after index 0 must be the last
  // character: in @I12@ it is at index 4 of five characters.
  if (cl.error.empty() && cl.root.find_first_of(" \t@") != std::string::npos &&
      AsXref(cl.root).find('@', 1) != AsXref(cl.root).size() - 1)
    cl.error = "--root : identifiant illisible : " + cl.root;
  return cl;
}

std::string UsageLine() {
  return "Usage : gedcom-import [--root ID] [--site] FICHIER.ged [RÉPERTOIRE]";
}

std::string UsageText() {
  return UsageLine() +
         "\n\n"
         "Lit un fichier GEDCOM (5.5, 5.5.1, 5.5.5 ou 7.0) et écrit la base de la suite\n"
         "« GEDCOM => CREATION DE SITE » dans RÉPERTOIRE (par défaut le répertoire courant,\n"
         "créé s'il manque) : GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX et GEDCOM.DFT. Les quatre\n"
         "fichiers remplacent les précédents ensemble, une fois tous écrits ; en cas d'échec,\n"
         "l'ancienne base reste. FICHIER.ged peut être un tube (<(zcat famille.ged.gz)) ;\n"
         "« - » lit l'entrée standard (zcat famille.ged.gz | gedcom-import - arbre).\n"
         "Le compte rendu va sur la sortie standard, les erreurs sur la sortie d'erreur.\n"
         "\n"
         "  --site      fait ensuite le site web dans RÉPERTOIRE/site : l'export (gedcom-txt)\n"
         "              y est lancé, avec pour programme suivant Tavinel4 un lien vers le\n"
         "              constructeur de site gedcom-site installé à côté de gedcom-import.\n"
         "              Un autre Tavinel4 déjà dans RÉPERTOIRE est gardé, et rien n'est fait.\n"
         "  --root ID   numérote à partir de la personne ID (par exemple @I12@ ou I12) ;\n"
         "              par défaut, la première personne du fichier. L'étape suivante\n"
         "              (gedcom-txt) ne reprend que les 1000 premières personnes : ce sont\n"
         "              les plus proches de ID dans l'arbre (conjoints, parents, enfants).\n"
         "  --help      affiche cette aide ;\n"
         "  --version   affiche la version.\n"
         "\n"
         "Code de sortie : 0 base écrite (et site fait, avec --site), 1 fichier illisible,\n"
         "pas du GEDCOM ou écriture impossible, 2 ligne de commande incorrecte (ou personne\n"
         "de --root absente, ou autre Tavinel4 dans RÉPERTOIRE) ; avec --site, une étape\n"
         "suivante qui échoue donne son propre code.\n";
}
