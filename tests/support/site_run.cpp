/*
 * Runs the site builder inside a given directory in two ways and hands back what came of it: a
 * direct call whose fatal exit arrives as an exception, and a shell command whose output goes to
 * log files kept outside that directory. EverythingUnder turns a directory tree into a map, so
 * that two states of it can be compared with ==.
 */
#include "tests/support/site_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"

namespace testsite {

testdb::FatalExit BuildSiteIn(const std::string& dir, const SiteRequest& request,
                              SiteSummary* summary) {
  testdb::ScopedChdir in(dir);
  testdb::FatalCapture capture;
  try {
    const SiteSummary s = BuildSite(request, nullptr);
    if (summary != nullptr) *summary = s;
  } catch (const testdb::FatalExit& e) {
    return e;
  }
  return {};
}

ProgramRun RunSiteProgram(const std::string& dir, const std::string& args,
                          const std::string& before) {
  testdb::TempDir logs;
  const std::string cmd = "cd '" + dir + "' && export GEDCOM_SITE_TODAY=2025-06-15 && " + before +
                          " '" GEDCOM_SITE_BINARY "' " + args + " </dev/null >'" +
                          logs.File("out") + "' 2>'" + logs.File("err") + "'";
  ProgramRun run;
  const int st = std::system(cmd.c_str());
  // Follows the shell's own convention, so death by SIGKILL gives 128 + 9 = 137.
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  run.out = testdb::ReadBytes(logs.File("out"));
  run.err = testdb::ReadBytes(logs.File("err"));
  return run;
}

std::map<std::string, std::string> EverythingUnder(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(e.path(), dir).string();
    // Symlinks are tested first because is_regular_file and is_directory follow them; a link to a
    // file would otherwise be read as that file.
    if (e.is_symlink() || (!e.is_regular_file() && !e.is_directory()))
      entries[name] = "<other>";
    else
      entries[name] = e.is_directory() ? "<folder>" : testdb::ReadBytes(e.path().string());
  }
  return entries;
}

}  // namespace testsite
