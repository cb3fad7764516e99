#pragma once
// What the site is made from, read from the current directory as one whole set: GEDCOM.txt and,
// when it lies beside it, the tree file GEDCOM.sqlite. An import may be replacing them at that
// moment: they are read under the folder's lock (platform/host/output_set.h, LockSetForReading),
// which waits for a writer and finishes an import that was killed first, so that both come from
// one import, the old one or the new one.
#include <string>

#include "site/build_site.h"
#include "tree/tree_model.h"

struct SiteInputs {
  std::string gedcom_txt;  // the bytes of GEDCOM.txt
  std::string tree_path;   // the tree file's name as the directory holds it; "" when there is none
  tree::FamilyTree tree;   // read with request.read_tree when tree_path is not ""
};

// Any failure ends the run on the fatal path with its French message (site_messages.h) and the
// previous site as it was. `request.waiting` is told when a writer of the folder is waited for.
SiteInputs ReadSiteInputs(const SiteRequest& request);
