#pragma once
// What the site builder says when something goes wrong, in French, as its help, its report and
// its pages are: each message names the file or folder and the cause (the system's causes in
// French words from platform/host/error_text.h), and ends by saying what became of the
// previous site.
#include <string>

#include "platform/host/directory_error.h"
#include "platform/host/output_set.h"
#include "tree/tree_store.h"

// The end of a message about a build that wrote nothing: " ; le site précédent est conservé."
// when `folder` (as given, relative to the current directory) holds a site of ours, else ".".
std::string SiteKeptEnding(const std::string& folder);

// GEDCOM.txt or the tree file (`name`, as found in the current directory) could not be read:
// `code` the system's error number (ENOENT: it is not there); `lookup` when the current
// directory itself could not be read to find it.
std::string InputReadText(const std::string& name, int code, bool lookup);

// The database's folder holds an import that was interrupted and cannot be completed.
std::string InterruptedImportText(const platform::OutputError& error);

// Line `line` of GEDCOM.txt is not what the export writes (`problem`, see gedcom_txt.h).
std::string BadLineText(long line, const std::string& problem);

// The tree file at `path` cannot be used (what the tree store answered).
std::string TreeFileText(const std::string& path, const tree::StoreResult& result);

// The site's folder cannot be written or put in place; `site` is the folder as resolved, else
// as given.
std::string SiteFolderText(const platform::DirectoryError& error, const std::string& site);

// Why something of the previous site stayed once the new one took its place
// (CommitDirectoryOutput's `left`): "Y n'a pas pu être supprimé (accès refusé)".
std::string LeftoverCause(const platform::DirectoryError& left);

// The privacy report beside the site could not be written; `site_in_place` when the new site
// took its place already.
std::string ReportText(const platform::OutputError& error, bool site_in_place);
