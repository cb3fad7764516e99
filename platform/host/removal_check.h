#pragma once
// Whether a directory that is to be replaced can be removed whole by this user afterwards, asked
// before anything is written (directory_output.h): a site that would stay behind under a hidden
// name, or be half removed, is refused at the start instead.
#include <string>

#include "platform/host/directory_error.h"

namespace platform {

// True when this user may move the directory `path` out of its folder and then remove it and
// everything in it the way RemoveFolderOfOurs does (leftovers.h), down to `depth` levels of
// folders: write and search permission on its folder and on each of its own folders (and read
// permission to list them), the sticky bit's rule where a folder has it (only the owner of an
// entry or of the folder may remove it; the superuser may), and nothing in it but regular files,
// symbolic links and folders that hold a file named `marker`. Else false with *error: the first
// obstacle found (kCannotRemove, kCannotRead or kForeignEntry, see directory_error.h). A walk of
// folder listings, with no file opened: cheap beside writing the site.
bool CanRemoveWhole(const std::string& path, const std::string& marker, int depth,
                    DirectoryError* error);

}  // namespace platform
