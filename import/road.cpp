/*
 * Chains the importer to the export and the site builder in two steps around the writing of the
 * database. PrepareRoad must come first: it fills the Road with the paths of both programs and
 * notes whether the link is already in place. FollowRoad relies on those fields without checking
 * them again, makes the link if needed and runs the export as a child.
 */
#include "import/road.h"

#include <cerrno>

#include "platform/host/child_process.h"
#include "platform/host/error_text.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"
#include "platform/host/program.h"

namespace {

// An empty dir leaves the name relative to the current directory, and a dir that already ends in a
// slash gets no second one: "out" and "out/" both give "out/name".
std::string InDir(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// Where the system has wording for the same situation its text is borrowed through an errno value,
// although no system call has reported that error here.
std::string LookupText(platform::ProgramLookup lookup) {
  switch (lookup) {
    case platform::ProgramLookup::kMissing:
      return platform::SystemErrorText(ENOENT);
    case platform::ProgramLookup::kNotExecutable:
      return "ce n'est pas un fichier exécutable";
    case platform::ProgramLookup::kDirectory:
      return platform::SystemErrorText(EISDIR);
    case platform::ProgramLookup::kBrokenLink:
      return "lien vers un fichier absent";
    case platform::ProgramLookup::kNotRegular:
      return platform::SystemErrorText(EINVAL);
    case platform::ProgramLookup::kFound:
      break;
  }
  return "";
}

// The suite's program `name` beside this one, or "" with *message.
std::string Beside(const std::string& folder, const std::string& name, std::string* message) {
  const std::string path = InDir(folder, name);
  const platform::ProgramLookup lookup = platform::LookUpProgramFile(path);
  if (lookup == platform::ProgramLookup::kFound) return path;
  *message = "--site : " + name + " n'est pas installé à côté de gedcom-import (" + path + " : " +
             LookupText(lookup) + ")";
  return "";
}

}  // namespace

int PrepareRoad(const std::string& dir, Road* road, std::string* message) {
  const std::string folder = platform::OwnProgramFolder();
  if (folder.empty()) {
    *message = "--site : impossible de savoir d'où gedcom-import a été lancé (/proc/self/exe)";
    return 1;
  }
  // Beside has already put the reason in *message when it returns an empty path, so the status is
  // all that remains to be given.
  road->export_step = Beside(folder, "gedcom-txt", message);
  if (road->export_step.empty()) return 1;
  road->site_builder = Beside(folder, "gedcom-site", message);
  if (road->site_builder.empty()) return 1;

  // Each name the export tries, matched in any letter case as the export matches it.
  road->link_there = false;
  for (const std::string& name : platform::ProgramFileNames(platform::kNextProgramName)) {
    int error = 0;
    const std::string found = platform::ResolveFileName(InDir(dir, name), &error);
    // The folder itself is absent, so the other names cannot be there either; link_there stays
    // false and FollowRoad will make the link.
    if (error == ENOENT || error == ENOTDIR) break;  // no DIR yet: writing the base makes it
    const std::string where = dir.empty() ? "le répertoire courant" : dir;
    if (error != 0) {
      *message = "--site : impossible de lire " + where + " pour y chercher " + name + " (" +
                 platform::SystemErrorText(error) + ")";
      return 1;
    }
    // No error and no result means that the folder has no entry of this name; the next candidate
    // may still match.
    if (found.empty()) continue;
    // Whatever is found under one of these names must lead to the very builder located above, as
    // the export would start it in its place.
    if (!platform::IsSymbolicLinkTo(found, road->site_builder)) {
      *message = found + " est déjà là, et ce n'est pas le lien vers le constructeur de site " +
                 road->site_builder +
                 " : c'est le programme que l'export lancerait après lui. Il est gardé, et "
                 "rien n'est fait ; pour --site, retirez-le de " +
                 where + ".";
      return 2;
    }
    // The loop goes on after a good link, because another of the names could still belong to a
    // different program.
    road->link_there = true;
  }
  return 0;
}

int FollowRoad(const std::string& dir, const Road& road, std::string* message) {
  // From here on the database exists, which is why both failure messages begin by saying that it
  // was written.
  if (!road.link_there) {
    const std::string link = InDir(dir, platform::kNextProgramName);
    if (const int error = platform::MakeSymbolicLink(road.site_builder, link); error != 0) {
      *message = "base écrite, mais le lien " + link + " vers " + road.site_builder +
                 " n'a pu être créé (" + platform::SystemErrorText(error) + ")";
      return 1;
    }
  }
  const platform::ChildOutcome outcome = platform::RunProgramIn(road.export_step, dir);
  if (!outcome.started) {
    *message = "base écrite, mais l'export " + road.export_step + " n'a pu être lancé (" +
               platform::SystemErrorText(outcome.error) + ")";
    return 1;
  }
  return platform::EndAsChildEnded(outcome);
}
