/*
 * Turns SQLite result codes into French messages: Failure puts the action that failed in front of
 * the cause chosen by CauseOf. Some causes have a fixed text, while others carry SQLite's own
 * message through WithMessage. That message and the system error belong to the connection's recent
 * calls, so build the text before using the connection again.
 */
#include "tree/store_errors.h"

#include <cerrno>

#include "platform/host/error_text.h"

namespace tree {

namespace {

std::string WithMessage(std::string_view cause, sqlite3* db) {
  std::string text(cause);
  if (db != nullptr) text += std::string(" (SQLite : ") + sqlite3_errmsg(db) + ")";
  return text;
}

}  // namespace

std::string CauseOf(sqlite3* db, int rc) {
  const int system = db != nullptr ? sqlite3_system_errno(db) : 0;
  // The low byte is the primary code and extended codes add detail above it: SQLITE_IOERR_READ
  // (266) is handled as SQLITE_IOERR (10).
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "disque plein";
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: {
      // The system's error behind it, where it says more than SQLite's code (EINVAL, which the
      // table reads as a name that is no regular file, says nothing of SQLite's calls).
      const std::string_view cause =
          system == EINVAL ? std::string_view() : platform::KnownSystemErrorText(system);
      if (!cause.empty()) return std::string(cause);
      // Without a usable system error, the general cause is given with SQLite's message.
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
      // The whole code is shown here, extended bits included.
      return WithMessage("erreur SQLite " + std::to_string(rc), db);
  }
}

StoreResult Failure(StoreStatus status, std::string_view what, sqlite3* db, int rc) {
  return {status, std::string(what) + " : " + CauseOf(db, rc)};
}

}  // namespace tree
