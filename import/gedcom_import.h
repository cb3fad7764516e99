#pragma once
// The importer's whole work on a GEDCOM file's bytes, up to the four files' contents, the
// whole tree and the report; writing them is database_files.h.
#include <string>

#include "import/database_images.h"
#include "import/gedcom_tree.h"
#include "import/import_report.h"
#include "tree/tree_model.h"

struct ImportOptions {
  std::string root;  // identifier of the person to number 1 ("@I12@" or "I12"); "" = the first
};

enum class ImportStatus {
  kDone,
  kNotGedcom,     // the first line that holds anything is not "0 HEAD"
  kRootNotFound,  // no INDI record has the identifier of ImportOptions::root
};

struct ImportResult {
  ImportStatus status = ImportStatus::kDone;
  DatabaseImages images;
  tree::FamilyTree tree;  // the whole tree, numbered as the four files; its header's file name
                          // and folder are the caller's to set
  ImportReport report;
};

// The bytes are taken over and let go as soon as they are decoded (the file may be large).
ImportResult ImportGedcom(std::string bytes, const ImportOptions& options,
                          ProgressFn progress = nullptr, void* context = nullptr);

// "@I12@" for "I12" or "@I12@".
std::string AsXref(const std::string& identifier);
