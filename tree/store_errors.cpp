#include "tree/store_errors.h"

#include <cerrno>

namespace tree {

namespace {

// The system's error behind an I/O or open failure, as the user would read it; "" when the
// number says nothing more than SQLite's code.
std::string_view SystemCause(int error) {
  switch (error) {
    case ENOSPC:
      return "disque plein";
#ifdef EDQUOT
    case EDQUOT:
      return "quota de disque dépassé";
#endif
    case EFBIG:
      return "fichier trop grand (limite de taille des fichiers)";
    case EIO:
      return "erreur d'entrée-sortie du disque";
    case EACCES:
    case EPERM:
      return "permission refusée";
    case EROFS:
      return "système de fichiers en lecture seule";
    case ENOENT:
      return "fichier ou dossier introuvable";
    case ENOTDIR:
      return "un élément du chemin n'est pas un dossier";
    case EISDIR:
      return "c'est un dossier, pas un fichier";
    case EMFILE:
    case ENFILE:
      return "trop de fichiers ouverts";
    case ENAMETOOLONG:
      return "nom de fichier trop long";
    case ELOOP:
      return "trop de liens symboliques dans le chemin";
    case ENOMEM:
      return "mémoire insuffisante";
    default:
      return "";
  }
}

std::string WithMessage(std::string_view cause, sqlite3* db) {
  std::string text(cause);
  if (db != nullptr) text += std::string(" (SQLite : ") + sqlite3_errmsg(db) + ")";
  return text;
}

}  // namespace

std::string CauseOf(sqlite3* db, int rc) {
  const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "disque plein";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
      const std::string_view cause = SystemCause(system);
      if (!cause.empty()) return std::string(cause);
      return WithMessage(
          (rc & 0xff) == SQLITE_IOERR ? "erreur d'entrée-sortie" : "ouverture impossible", db);
    }
    case SQLITE_READONLY:
      return "fichier en lecture seule";
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return "permission refusée";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "fichier verrouillé par un autre programme";
    case SQLITE_NOMEM:
      return "mémoire insuffisante";
    case SQLITE_TOOBIG:
      return "texte trop long pour SQLite";
    case SQLITE_NOTADB:
      return "ce n'est pas une base SQLite";
    case SQLITE_CORRUPT:
      return WithMessage("fichier endommagé", db);
    case SQLITE_CONSTRAINT:
      return WithMessage("valeur refusée par le schéma", db);
    default:
      return WithMessage("erreur SQLite " + std::to_string(rc), db);
  }
}

StoreResult Failure(StoreStatus status, std::string_view what, sqlite3* db, int rc) {
  return {status, std::string(what) + " : " + CauseOf(db, rc)};
}

}  // namespace tree
