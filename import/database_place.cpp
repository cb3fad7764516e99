/*
 * Tells whether a directory already holds a database file and makes the directory on request,
 * leaving name matching and creation to the platform layer.
 */
#include "import/database_place.h"

#include "import/database_files.h"
#include "platform/host/files.h"
#include "platform/host/paths.h"

bool HoldsDatabase(const std::string& dir) {
  // An empty dir must stay empty: adding "/" would turn the current directory into the root.
  const std::string prefix = dir.empty() || dir.back() == '/' ? dir : dir + "/";
  for (const char* name : kDatabaseFiles)
    if (!platform::ResolveFileName(prefix + name).empty()) return true;
  return false;
}

bool MakeDatabaseDirectory(const std::string& dir, std::vector<std::string>* made,
                           platform::OutputError* error) {
  std::string failed;
  int code = 0;
  if (platform::MakeDirectories(dir, made, &failed, &code)) return true;
  *error = {"create", failed, code};
  return false;
}
