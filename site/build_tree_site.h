#pragma once
// The site made from the tree file GEDCOM.sqlite (read by site_inputs.h): the tree checked
// against the lines of GEDCOM.txt, the model worked out, every page written into the site's
// folder, which replaces the previous one whole, and the privacy report written beside it. Any
// failure ends the run on the fatal path with exit status 1, a French message naming the file
// or folder and the cause, and the previous site left as it was.
#include <string>

#include "site/build_site.h"
#include "site/gedcom_txt.h"
#include "tree/tree_model.h"

// The privacy report and the state file lie beside the site's folder, never inside it:
// "<folder>-confidentialite.txt" and ".<folder name>-confidentialite.etat".
SiteSummary BuildSiteFromTree(const SiteRequest& request, const GedcomTxt& lines,
                              const std::string& tree_path, tree::FamilyTree tree,
                              EntryProgress progress);
