/*
 * Runs a build from the inputs to the finished folder. The lines of GEDCOM.txt are parsed and
 * checked first, then a non-empty tree path hands the whole job to BuildSiteFromTree; otherwise
 * the model and its pages are made here. Files go through one DirectoryOutput, and PutSiteInPlace
 * comes after the last of them.
 */
#include "site/build_site.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/host/fatal.h"
#include "platform/host/files.h"
#include "site/build_tree_site.h"
#include "site/gedcom_txt.h"
#include "site/site_folder.h"
#include "site/site_inputs.h"
#include "site/site_messages.h"
#include "site/site_model.h"

const char* const kSiteInputName = "GEDCOM.txt";
const char* const kSiteMarkerName = ".gedcom-site";

bool TreeFileIsHere() {
  return !platform::ResolveFileName(tree::kTreeFileName).empty();
}

SiteSummary BuildSite(const SiteRequest& request, EntryProgress progress) {
  FinishKilledBuild(request);
  SiteInputs inputs = ReadSiteInputs(request);
  const GedcomTxt input = ParseGedcomTxt(inputs.gedcom_txt);
  if (input.bad_line != 0)
    platform::Fatal(BadLineText(input.bad_line, input.problem) + SiteKeptEnding(request.folder));
  // The tree is moved from here, so inputs.tree must not be used after this call.
  if (!inputs.tree_path.empty())
    return BuildSiteFromTree(request, input, inputs.tree_path, std::move(inputs.tree), progress);

  // A folder that cannot be replaced is refused before any work is shown.
  platform::DirectoryOutput out;
  OpenSiteFolder(out, request);
  const SiteModel model = BuildSiteModel(input.persons, request.show_all, request.today);
  const std::vector<SiteFile> files = SiteFiles(model, progress);
  for (const SiteFile& file : files) WriteSiteFile(out, request, file.name, file.bytes);
  // The marker goes in with the pages, before the folder takes its place.
  WriteSiteFile(out, request, kSiteMarkerName,
                "Written by gedcom-site from GEDCOM.txt. The whole folder is "
                "replaced at each build.\n");
  SiteSummary summary;
  // Fills its part of the summary; the counts are added afterwards from the model.
  PutSiteInPlace(out, request, &summary);
  summary.persons = static_cast<long>(model.persons.size());
  summary.families = model.family_count;
  for (const SitePerson& p : model.persons) summary.hidden += p.hidden ? 1 : 0;
  return summary;
}
