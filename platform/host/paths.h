#pragma once
// Places on the host's disk that a program prepares before it works there: directories made
// as needed, symbolic links to a program, the folder this program was started from.
#include <string>
#include <vector>

namespace platform {

// Makes the directory `path` and each of its missing parents, as `mkdir -p` does, with the
// usual permissions under the umask. The directories it made are appended to *made, outermost
// first. An existing directory (or a link to one) is fine. False when one cannot be made, with
// that one in *failed and the system's error number in *error (ENOTDIR when a part of the path
// is not a directory); what it made before stays, in *made.
bool MakeDirectories(const std::string& path, std::vector<std::string>* made, std::string* failed,
                     int* error);

// Removes directories that MakeDirectories made, innermost first, each only if still empty.
void RemoveEmptyDirectories(const std::vector<std::string>& made);

// The absolute folder holding this program's executable file, from the system's record of the
// running process (never from PATH or the current directory); "" when it cannot be read.
std::string OwnProgramFolder();

// True when `name` is a symbolic link (not followed) that leads to the file `program`.
bool IsSymbolicLinkTo(const std::string& name, const std::string& program);

// Makes `name` a symbolic link to `target` (an absolute path); 0, or the system's error number
// (EEXIST when something is already there: it is never replaced).
int MakeSymbolicLink(const std::string& target, const std::string& name);

}  // namespace platform
