#pragma once
// Writing the four database files and the tree file into a directory, all or nothing.
#include <string>

#include "import/database_images.h"
#include "platform/host/output_set.h"
#include "tree/tree_model.h"
#include "tree/tree_store.h"

// "GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT".
extern const char* const kDatabaseFiles[4];

// What writes the tree file by its name: tree::WriteTreeFile (a test gives one that fails).
using TreeFileWriter = tree::StoreResult (*)(const std::string& path, const tree::FamilyTree&);

// Writes the four files and the tree file under temporary names in dir ("" = the current
// directory) and puts the five in place only once all are complete. On failure the previous
// files are as they were, no temporary file is left, and *message says what failed, in French
// ("…/GEDCOM.DAT : écriture impossible (disque plein)"). Another import writing into dir is
// waited for; `waiting(context)` is called once when it must be (to tell the user), and may be
// nullptr.
bool WriteDatabaseFiles(const std::string& dir, const DatabaseImages& images,
                        const tree::FamilyTree& tree, TreeFileWriter write_tree,
                        std::string* message, void (*waiting)(void*) = nullptr,
                        void* context = nullptr);
