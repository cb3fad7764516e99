#pragma once
// The system's failures in French words, for the programs of the suite that speak French to
// their user (the importer, the site builder, the tree file's messages): one table, so that a
// cause reads the same whichever program reports it.
#include <string>
#include <string_view>

#include "platform/host/output_set.h"

namespace platform {

// The words for a system error number ("fichier ou répertoire introuvable", "disque plein",
// ...); "" for a number this table has no words for. EINVAL reads "ce n'est pas un fichier
// ordinaire", as the file readers give it (whole_file.h) for a name that is no regular file.
std::string_view KnownSystemErrorText(int code);

// The same, never empty: a number without words of its own reads "erreur du système" and its
// symbolic name ("erreur du système EXDEV").
std::string SystemErrorText(int code);

// An output set's failure: "GEDCOM.DAT : écriture impossible (disque plein)".
std::string OutputErrorText(const OutputError& error);

}  // namespace platform
