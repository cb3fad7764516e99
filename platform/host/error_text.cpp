/*
 * Builds French messages from errno values in three layers. A fixed table gives the words for
 * known numbers, SystemErrorText adds a fallback for the rest, and OutputErrorText wraps that
 * result with the file and the operation that failed. Nothing here reads errno itself: the number
 * comes from the caller.
 */
#include "platform/host/error_text.h"

#include <cerrno>
#include <cstring>

namespace platform {

// The views point at string literals, so they stay valid for the whole run.
std::string_view KnownSystemErrorText(int code) {
  switch (code) {
    case ENOENT:
      return "fichier ou répertoire introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case ENOSPC:
      return "disque plein";
    case EDQUOT:
      return "quota de disque dépassé";
    case EFBIG:
      return "taille limite des fichiers atteinte";
    case EROFS:
      return "disque en lecture seule";
    case ENOTDIR:
      return "ce n'est pas un répertoire";
    case EISDIR:
      return "c'est un répertoire";
    case EINVAL:
      return "ce n'est pas un fichier ordinaire";
    case EIO:
      return "erreur d'entrée-sortie";
    case ENAMETOOLONG:
      return "nom trop long";
    case EMFILE:
    case ENFILE:
      return "trop de fichiers ouverts";
    case ELOOP:
      return "trop de liens symboliques dans le chemin";
    case ENOMEM:
      return "mémoire insuffisante";
    case EEXIST:
      return "existe déjà";
    case ENOTEMPTY:
      return "répertoire non vide";
    case EBUSY:
      return "fichier ou répertoire occupé";
    case EXDEV:
      return "sur un autre système de fichiers";
    case ENXIO:
      return "périphérique ou adresse introuvable";
    case ENOTTY:
      return "ce n'est pas un terminal";
    default:
      return "";
  }
}

std::string SystemErrorText(int code) {
  const std::string_view known = KnownSystemErrorText(code);
  if (!known.empty()) return std::string(known);
  // strerrorname_np gives null for a number it does not know, and the decimal number is then
  // shown: EPIPE reads "erreur du système EPIPE".
  const char* name = ::strerrorname_np(code);
  return "erreur du système " + (name != nullptr ? std::string(name) : std::to_string(code));
}

std::string OutputErrorText(const OutputError& error) {
  const std::string& op = error.operation;
  // Operations are matched by exact spelling, and an unlisted one reads "échec". "close" shares
  // the words of "write" because closing can report a delayed write error.
  const char* what = op == "create"    ? "création impossible"
                     : op == "write"   ? "écriture impossible"
                     : op == "sync"    ? "écriture sur le disque impossible"
                     : op == "close"   ? "écriture impossible"
                     : op == "replace" ? "remplacement impossible"
                                       : "échec";
  return error.file + " : " + what + " (" + SystemErrorText(error.code) + ")";
}

}  // namespace platform
