#pragma once
// What an import read, wrote and had to leave out or change, and its French report.
#include <string>

#include "import/database_images.h"
#include "import/gedcom_tree.h"
#include "tree/tree_model.h"

struct ImportReport {
  std::string encoding;  // the name of the character set read
  std::string declared;  // the header's CHAR value, "" when none
  bool encoding_guessed = false;
  bool encoding_contradicted = false;  // the bytes are not what `declared` says: they decided
  size_t contradiction_evidence = 0;   // the UTF-8 sequences, or the bytes above 127, that told
  size_t undecodable = 0;              // bytes or sequences that the character set does not define
  bool utf8_fallback = false;          // those were bytes of a UTF-8 file read as Windows-1252
  long lines = 0;
  bool trailer = true;
  std::string root;  // the identifier of the person numbered 1
  long persons_read = 0, families_read = 0;
  long persons_written = 0, families_written = 0;
  long persons_exported = 0;     // the export step's share: persons 1-1000
  long references_past_cut = 0;  // their family references to families above 1000
  long couples_split = 0;        // families up to 1000 whose spouses lie on both sides
  RecordCounts records;
  IssueList missing_links, bad_lines, duplicate_xrefs;
  IssueList missing_media;  // media files not found (missing_media.h), the FILE as each text
};

// One line per kind, UTF-8, each ending in "\n"; the warnings follow the counts. Texts from
// the file are shown without control characters.
std::string ReportText(const ImportReport& report, const std::string& input_name);

// What the tree file holds, one line with its end: "Arbre écrit dans GEDCOM.sqlite : 30
// personnes, 13 familles, 95 événements, 2 notes, 1 source".
std::string TreeFileLine(const tree::FamilyTree& tree, const std::string& file_name);
