#include "site/build_site.h"

#include <string>
#include <vector>

#include "platform/host/directory_output.h"
#include "platform/host/fatal.h"
#include "platform/host/files.h"
#include "platform/host/whole_file.h"
#include "site/build_tree_site.h"
#include "site/gedcom_txt.h"
#include "site/site_model.h"

const char* const kSiteInputName = "GEDCOM.txt";
const char* const kSiteMarkerName = ".gedcom-site";

namespace {

// The tree file's name as the current directory holds it, "" when it holds none.
std::string TreeFileName() {
  int error = 0;
  const std::string name = platform::ResolveFileName(tree::kTreeFileName, &error);
  if (error != 0) platform::FatalForDirectoryLookup(tree::kTreeFileName, error);
  return name;
}

}  // namespace

bool TreeFileIsHere() {
  return !TreeFileName().empty();
}

SiteSummary BuildSite(const SiteRequest& request, EntryProgress progress) {
  const std::string bytes = platform::ReadWholeFileOrFatal(kSiteInputName);
  const GedcomTxt input = ParseGedcomTxt(bytes);
  if (input.bad_line != 0)
    platform::Fatal("Bad file format", std::string(kSiteInputName) + " line " +
                                           std::to_string(input.bad_line) + ": " + input.problem);
  if (const std::string tree_file = TreeFileName(); !tree_file.empty())
    return BuildSiteFromTree(request, input, tree_file, progress);

  // A folder that cannot be replaced is refused before any work is shown.
  platform::DirectoryOutput out;
  platform::CreateDirectoryOutput(out, request.folder, kSiteMarkerName);
  const SiteModel model = BuildSiteModel(input.persons, request.show_all, request.today);
  const std::vector<SiteFile> files = SiteFiles(model, progress);
  for (const SiteFile& file : files) platform::WriteDirectoryFile(out, file.name, file.bytes);
  platform::WriteDirectoryFile(out, kSiteMarkerName,
                               "Written by gedcom-site from GEDCOM.txt. The whole folder is "
                               "replaced at each build.\n");
  SiteSummary summary;
  summary.previous_left = platform::CommitDirectoryOutput(out);
  summary.folder = out.target;
  summary.persons = static_cast<long>(model.persons.size());
  summary.families = model.family_count;
  for (const SitePerson& p : model.persons) summary.hidden += p.hidden ? 1 : 0;
  return summary;
}
