#pragma once
// The site builder's job: GEDCOM.txt of the current directory read and checked, the pages made,
// and the site's folder written whole (see site_folder.h). With the tree file GEDCOM.sqlite
// beside it, the whole site is made from the tree (build_tree_site.h); without it, the index of
// GEDCOM.txt's lines. Any failure ends the run on the fatal path with a French message that
// names the file or folder and the cause (site_messages.h); a bad line of GEDCOM.txt is named
// with what is wrong with it, before anything is written.
#include <string>

#include "site/civil_date.h"
#include "site/site_pages.h"
#include "tree/tree_store.h"

extern const char* const kSiteInputName;   // "GEDCOM.txt"
extern const char* const kSiteMarkerName;  // the file that says a folder is a site of ours

// Reads the tree file: tree::ReadTreeFile, or what a test puts in its place.
using TreeReader = tree::StoreResult (*)(const std::string& path, tree::FamilyTree* tree);

struct SiteRequest {
  std::string folder = "site";  // where the site goes, relative to the current directory
  bool show_all = false;        // --tout: living persons in full too
  CivilDate today;              // for who may be living
  TreeReader read_tree = tree::ReadTreeFile;
  // Told once when another program of the suite holds a folder the build must wait for (the
  // database's, the site's), with that folder; may be nullptr.
  void (*waiting)(const std::string& folder) = nullptr;
};

struct SiteSummary {
  std::string folder;  // the site's folder, absolute
  long persons = 0, families = 0, hidden = 0;
  std::string previous_left;  // where the previous site was left when it could not be removed
  std::string left_because;   // why, in French: what stayed in it and the cause
  std::string report;         // the privacy report beside the site; "" for a site of GEDCOM.txt
};

// True when the current directory holds the tree file (in any letter case); false as well when
// the directory cannot be read (the build then says why).
bool TreeFileIsHere();

// `progress` (may be nullptr) is told of each person's entry, for the screen.
SiteSummary BuildSite(const SiteRequest& request, EntryProgress progress);
