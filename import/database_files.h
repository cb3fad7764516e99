#pragma once
// Writing the four database files into a directory, all or nothing.
#include <string>

#include "import/database_images.h"
#include "platform/host/output_set.h"

// "GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT".
extern const char* const kDatabaseFiles[4];

// Writes the four files under temporary names in dir ("" = the current directory) and puts
// them in place only once all four are complete. On failure the previous database is as it
// was, no temporary file is left, and *error says what failed.
// Another import writing into dir is waited for; `waiting(context)` is called once when it must
// be (to tell the user), and may be nullptr.
bool WriteDatabaseFiles(const std::string& dir, const DatabaseImages& images,
                        platform::OutputError* error, void (*waiting)(void*) = nullptr,
                        void* context = nullptr);

// The failure in French: "GEDCOM.DAT : écriture impossible (disque plein)".
std::string OutputErrorText(const platform::OutputError& error);

// A system error number in French ("fichier ou répertoire introuvable", "disque plein", ...).
std::string SystemErrorText(int code);
