#include "site/build_tree_site.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "platform/host/cp437.h"
#include "platform/host/directory_output.h"
#include "platform/host/fatal.h"
#include "platform/host/output_set.h"
#include "platform/host/whole_file.h"
#include "site/media_copy.h"
#include "site/privacy_report.h"
#include "site/tree_check.h"
#include "site/tree_site_model.h"
#include "site/tree_site_pages.h"

namespace {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  return dir == "/" ? "/" + name : dir + "/" + name;
}

const char kAgain[] = " ; le site précédent est conservé.";

// The previous build's state, or nullptr when there is none to compare with.
std::unique_ptr<std::set<std::string>> PreviousState(const std::string& path) {
  std::string bytes;
  int error = 0;
  if (!platform::ReadWholeFile(path, &bytes, &error)) return nullptr;
  bool valid = false;
  auto pages = std::make_unique<std::set<std::string>>(ReadPrivacyState(bytes, &valid));
  return valid ? std::move(pages) : nullptr;
}

[[noreturn]] void FatalForReport(const platform::OutputError& error, bool site_in_place) {
  std::string text = "Le rapport de confidentialité " + error.file + " n'a pas pu être écrit (" +
                     error.operation + ") : " + std::strerror(error.code);
  text += site_in_place ? " ; le nouveau site est en place, relancez gedcom-site pour le rapport."
                        : kAgain;
  platform::Fatal(text);
}

std::string PrivacyReportPath(const std::string& site_folder) {
  return site_folder + "-confidentialite.txt";
}

std::string PrivacyStatePath(const std::string& site_folder) {
  return JoinPath(ParentOf(site_folder), "." + BaseOf(site_folder) + "-confidentialite.etat");
}

// The French message for a tree file that cannot be used (what the reader answered).
std::string TreeFileMessage(const std::string& path, const tree::StoreResult& result) {
  std::string cause;
  switch (result.status) {
    case tree::StoreStatus::kOk:
      return "";
    case tree::StoreStatus::kCannotOpen:
      cause = "ne peut pas être ouvert";
      break;
    case tree::StoreStatus::kNotTreeFile:
      cause =
          "n'est pas un fichier d'arbre de gedcom-import (ce n'est pas une base SQLite, ou "
          "pas la sienne)";
      break;
    case tree::StoreStatus::kOtherVersion:
      cause = "vient d'une autre version de gedcom-import : importez de nouveau le fichier .ged";
      break;
    case tree::StoreStatus::kDamaged:
      cause = "est abîmé (tronqué ou endommagé) : importez de nouveau le fichier .ged";
      break;
    case tree::StoreStatus::kLocked:
      cause = "est verrouillé par un autre programme : relancez gedcom-site quand il aura fini";
      break;
    case tree::StoreStatus::kCannotWrite:
      cause = "ne peut pas être lu";
      break;
  }
  std::string text = "Arbre inutilisable : " + path + " " + cause;
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  return text + kAgain;
}

}  // namespace

SiteSummary BuildSiteFromTree(const SiteRequest& request, const GedcomTxt& lines,
                              const std::string& tree_path, EntryProgress progress) {
  tree::FamilyTree tree;
  const tree::StoreResult read = request.read_tree(tree_path, &tree);
  if (read.status != tree::StoreStatus::kOk) platform::Fatal(TreeFileMessage(tree_path, read));
  const TreeMatch match = MatchGedcomTxtToTree(lines.persons, tree);
  if (match.bad_line != 0)
    platform::Fatal("GEDCOM.txt et " + tree_path +
                    " ne viennent pas de la même importation : " + match.problem +
                    ". Importez de nouveau le fichier .ged et refaites l'export" + kAgain);

  // A folder that cannot be replaced is refused before any page is made.
  platform::DirectoryOutput out;
  platform::CreateDirectoryOutput(out, request.folder, kSiteMarkerName);
  const std::string report_path = PrivacyReportPath(out.target);
  const std::string state_path = PrivacyStatePath(out.target);
  const auto previous = PreviousState(state_path);
  TreeSite site = BuildTreeSite(tree, request.today, request.show_all);
  CopyMedia(site, [&](const std::string& path, std::string_view bytes) {
    platform::WriteDirectoryFile(out, path, bytes);
  });

  const long n = static_cast<long>(tree.persons.size());
  MakeSitePages(site, [&](const std::string& path, const std::string& bytes, int person) {
    platform::WriteDirectoryFile(out, path, bytes);
    if (person >= 0 && progress != nullptr)
      progress(person + 1, n, platform::Utf8ToCp437(site.persons[person].name, '?'));
  });
  platform::WriteDirectoryFile(out, kSiteMarkerName,
                               "Written by gedcom-site from GEDCOM.sqlite. The whole folder is "
                               "replaced at each build.\n");

  // The report and the state are made ready before the site takes its place, and put in place
  // right after it.
  platform::OutputSet beside;
  platform::OutputError error;
  const std::vector<std::string> names = {BaseOf(report_path), BaseOf(state_path)};
  if (!platform::BeginOutputSet(beside, ParentOf(out.target), names, &error) ||
      !platform::WriteOutput(beside, 0, PrivacyReport(site, out.target, previous.get()), &error) ||
      !platform::WriteOutput(beside, 1, PrivacyState(site), &error))
    FatalForReport(error, false);
  SiteSummary summary;
  summary.previous_left = platform::CommitDirectoryOutput(out);
  if (!platform::CommitOutputSet(beside, &error)) FatalForReport(error, true);
  summary.folder = out.target;
  summary.report = report_path;
  summary.persons = n;
  summary.families = static_cast<long>(tree.families.size());
  summary.hidden = site.name_only_living + site.name_only_restricted;
  return summary;
}
