/*
 * Turns the error values of the platform and the tree store into French text. The functions here
 * return strings and do not end the run; callers such as FatalForFolder join a message to
 * SiteKeptEnding and pass the whole to platform::Fatal. That is why most messages stop without a
 * full stop: the ending supplies it. Some of them ask for the current directory or look up the
 * marker file, so their text depends on the state of the disk when they are called.
 */
#include "site/site_messages.h"

#include <cerrno>

#include "platform/host/error_text.h"
#include "platform/host/files.h"
#include "site/build_site.h"
#include "site/site_folder.h"

namespace {

using platform::DirectoryProblem;
using platform::SystemErrorText;

// The leading space lets the cause be appended directly to a finished clause.
std::string Cause(int code) {
  return " (" + SystemErrorText(code) + ")";
}

// Starts with " ; " so that it follows a clause, and has no full stop because SiteKeptEnding may
// add another " ; " clause after it.
const char kChooseAnother[] = " ; choisissez un autre dossier avec --out";

// A path as given on the command line, made absolute so that the message says where it is.
std::string Absolute(const std::string& path) {
  // With "/home/a" as current directory, "docs/site" becomes "/home/a/docs/site". Nothing is
  // normalized, so "../x" becomes "/home/a/../x". An empty path stays empty rather than turning
  // into the current directory.
  if (path.empty() || path[0] == '/') return path;
  return platform::CurrentDirectoryName() + "/" + path;
}

// The previous site cannot be replaced: why, from the removal check's answer.
std::string NotRemovableText(const platform::DirectoryError& e) {
  // EPERM and EACCES are kept apart because the user's way out differs: under a sticky folder the
  // owner matters even with write permission, while EACCES is answered by getting write permission
  // on the folder. In both, e.path is the entry and e.folder is what holds it.
  switch (e.code) {
    case EPERM:
      return e.path + " appartient à un autre utilisateur, et le dossier " + e.folder +
             " ne laisse déplacer ou supprimer ce qu'il contient qu'à son propriétaire (bit « "
             "sticky ») : accès refusé";
    case EACCES:
      return "le dossier " + e.folder + " ne vous permet pas d'en retirer " + e.path +
             " (accès refusé : il vous faut le droit d'écriture sur ce dossier)";
    case EROFS:
      return "le dossier " + e.folder + " est sur un disque en lecture seule";
    default:
      return e.path + " ne peut pas être retiré du dossier " + e.folder + Cause(e.code);
  }
}

}  // namespace

std::string SiteKeptEnding(const std::string& folder) {
  const std::string marker = folder + "/" + kSiteMarkerName;
  // The marker file is the proof that the folder holds a site of ours. The lookup must give back
  // exactly the name asked for, so an empty or differently spelled answer yields the plain ".".
  return platform::ResolveFileName(marker) == marker ? " ; le site précédent est conservé." : ".";
}

std::string InputReadText(const std::string& name, int code, bool lookup) {
  const std::string here = platform::CurrentDirectoryName();
  // Tested before ENOENT, because for a failed lookup the code concerns the current directory and
  // not the file `name`.
  if (lookup)
    return "Le dossier " + here + " ne peut pas être lu pour y trouver " + name + Cause(code);
  // ReadSiteInputs also passes ENOENT when the lookup found no name, so both ways of being absent
  // end in this hint to run the export first.
  if (code == ENOENT)
    return name + " est introuvable dans " + here +
           " : l'export (gedcom-txt) l'écrit avant de lancer le site";
  return name + " ne peut pas être lu" + Cause(code);
}

std::string InterruptedImportText(const platform::OutputError& error) {
  return "Une importation interrompue n'a pas pu être terminée dans " +
         platform::CurrentDirectoryName() + " : " + platform::OutputErrorText(error);
}

std::string BadLineText(long line, const std::string& problem) {
  return std::string(kSiteInputName) + " est mal formé, ligne " + std::to_string(line) + " : " +
         problem;
}

std::string TreeFileText(const std::string& path, const tree::StoreResult& result) {
  // Each cause is a verb phrase that completes "Arbre inutilisable : " and the path, so a new
  // status needs wording that fits there.
  std::string cause;
  switch (result.status) {
    case tree::StoreStatus::kOk:
      return "";
    case tree::StoreStatus::kCannotOpen:
      cause = "ne peut pas être ouvert";
      break;
    case tree::StoreStatus::kNotTreeFile:
      cause =
          "n'est pas un fichier d'arbre de gedcom-import (ce n'est pas une base SQLite, ou "
          "pas la sienne)";
      break;
    case tree::StoreStatus::kOtherVersion:
      cause = "vient d'une autre version de gedcom-import : importez de nouveau le fichier .ged";
      break;
    case tree::StoreStatus::kDamaged:
      cause = "est abîmé (tronqué ou endommagé) : importez de nouveau le fichier .ged";
      break;
    case tree::StoreStatus::kLocked:
      cause = "est verrouillé par un autre programme : relancez gedcom-site quand il aura fini";
      break;
    // Worded as a failed read, since this text reports the result of reading the tree.
    case tree::StoreStatus::kCannotWrite:
      cause = "ne peut pas être lu";
      break;
  }
  std::string text = "Arbre inutilisable : " + path + " " + cause;
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  return text;
}

std::string SiteFolderText(const platform::DirectoryError& e, const std::string& site) {
  // `site` is the site's own folder, while e.path is the entry the problem is about and may be a
  // parent, a file inside or the name as typed. Each case picks the one the user has to act on.
  switch (e.problem) {
    case DirectoryProblem::kNone:
      return "";
    case DirectoryProblem::kNoName:
      return "« " + e.path + " » n'est pas un nom de dossier pour le site" + kChooseAnother;
    case DirectoryProblem::kRootFolder:
      return "Le site ne peut pas remplacer la racine du système (" + e.path + ")" + kChooseAnother;
    case DirectoryProblem::kPathTooLong:
      return "Le chemin du dossier " + e.path + " est trop long pour le site" + kChooseAnother;
    // Both paths are made absolute, because a relative folder such as "docs/site" would not show
    // where its missing parent was looked for. ENOENT is said in plain words; other codes keep the
    // system's cause.
    case DirectoryProblem::kNoParent:
      return "Le site " + Absolute(site) + " ne peut pas être créé : le dossier " +
             Absolute(e.path) +
             (e.code == ENOENT ? " n'existe pas" : " est inaccessible" + Cause(e.code));
    case DirectoryProblem::kNotAFolder:
      return site + " existe et n'est pas un dossier : il est laissé tel quel" + kChooseAnother;
    case DirectoryProblem::kNotOurs:
      return "Le dossier " + site +
             " contient déjà des fichiers que gedcom-site n'a pas écrits (il n'a pas de "
             "fichier " +
             kSiteMarkerName + ") : il est laissé tel quel" + kChooseAnother;
    case DirectoryProblem::kForeignEntry:
      return "Le site précédent " + site + " ne peut pas être remplacé : il contient " + e.path +
             ", que gedcom-site n'a pas écrit et ne supprime pas ; retirez-le du site ou "
             "choisissez un autre dossier avec --out";
    case DirectoryProblem::kCannotRemove:
      return "Le site précédent " + site +
             " ne pourrait pas être supprimé une fois remplacé : " + NotRemovableText(e);
    case DirectoryProblem::kCannotRead:
      return "Le dossier " + e.path + " ne peut pas être lu" + Cause(e.code);
    // For the site "/home/a/site" an e.path of "/home/a" means the parent refuses new entries, and
    // the message says so; for another path that path itself could not be made. The comparison
    // relies on `site` being the resolved, absolute folder.
    case DirectoryProblem::kCannotCreate:
      // The new site is made beside the previous one, in the folder that holds it.
      if (e.path == FolderHoldingSite(site))
        return "Le dossier " + e.path + " n'accepte pas le nouveau site " + site + Cause(e.code);
      return e.path + " ne peut pas être créé" + Cause(e.code);
    case DirectoryProblem::kCannotWrite:
      return e.path + " : écriture impossible" + Cause(e.code);
    case DirectoryProblem::kCannotSync:
      return "Le nouveau site " + site + " ne peut pas être écrit sur le disque" + Cause(e.code);
    case DirectoryProblem::kCannotReplace:
      return "Le nouveau site ne peut pas prendre la place de " + site + Cause(e.code);
    case DirectoryProblem::kBadFileName:
      return "Nom de fichier refusé dans le site : « " + e.path + " »";
  }
  // Reached only by a problem that has no case above.
  return "";
}

std::string LeftoverCause(const platform::DirectoryError& left) {
  // A foreign entry was left on purpose, so no system cause is added. PutSiteInPlace stores this
  // clause in summary->left_because, without a full stop.
  if (left.problem == DirectoryProblem::kForeignEntry)
    return "il contient " + left.path + ", que gedcom-site n'a pas écrit";
  return left.path + " n'a pas pu être supprimé" + Cause(left.code);
}

std::string ReportText(const platform::OutputError& error, bool site_in_place) {
  std::string text =
      "Le rapport de confidentialité n'a pas pu être écrit : " + platform::OutputErrorText(error);
  // The report can fail after the site was replaced; the added clause tells the user that the new
  // pages are there and only the report is lacking.
  if (site_in_place)
    text += " ; le nouveau site est en place, relancez gedcom-site pour le rapport";
  return text;
}
