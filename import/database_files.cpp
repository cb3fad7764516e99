#include "import/database_files.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

const char* const kDatabaseFiles[4] = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};

bool WriteDatabaseFiles(const std::string& dir, const DatabaseImages& images,
                        platform::OutputError* error, void (*waiting)(void*), void* context) {
  platform::OutputSet set;
  set.waiting = waiting;
  set.waiting_context = context;
  if (!platform::BeginOutputSet(set, dir, {kDatabaseFiles, kDatabaseFiles + 4}, error))
    return false;
  const std::string* contents[4] = {&images.inx, &images.dat, &images.ifx, &images.dft};
  constexpr size_t kChunk = 1 << 16;
  for (size_t i = 0; i < 4; ++i) {
    const std::string_view bytes = *contents[i];
    for (size_t at = 0; at < bytes.size(); at += kChunk) {
      if (!platform::WriteOutput(set, i, bytes.substr(at, kChunk), error)) {
        platform::DiscardOutputSet(set);
        return false;
      }
    }
  }
  return platform::CommitOutputSet(set, error);
}

std::string SystemErrorText(int code) {
  switch (code) {
    case ENOENT:
      return "fichier ou répertoire introuvable";
    case EACCES:
    case EPERM:
      return "accès refusé";
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "disque plein";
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
    default:
      return std::strerror(code);
  }
}

std::string OutputErrorText(const platform::OutputError& error) {
  const std::string& op = error.operation;
  const char* what = op == "create"    ? "création impossible"
                     : op == "write"   ? "écriture impossible"
                     : op == "sync"    ? "écriture sur le disque impossible"
                     : op == "close"   ? "écriture impossible"
                     : op == "replace" ? "remplacement impossible"
                                       : "échec";
  return error.file + " : " + what + " (" + SystemErrorText(error.code) + ")";
}
