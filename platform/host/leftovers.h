#pragma once
// What a writer that replaces a file (or a directory) does besides writing it: hold its
// temporary as in use, give it the permissions of what it replaces, and clear away the
// temporaries of runs that were killed outright (SIGKILL, a power cut), which no cleanup could
// remove. Temporaries are named "." + target name + "." + six letters or digits (mkostemp,
// mkdtemp), in the target's directory.
#include <string>

namespace platform {

// True for a temporary name of `base`.
bool IsTemporaryNameOf(const char* entry, const std::string& base);
// True for the second name ("<temporary>~") that an output set gives a previous `base` while it
// puts a new one in place (output_set.h).
bool IsSecondNameOf(const char* entry, const std::string& base);

// Marks the open temporary `fd` as in use by this process until it is closed: a later run
// never takes it for a leftover.
void HoldAsInUse(int fd);

// Removes from dir ("" is the current directory) the temporary files of `base`, and their second
// names, that are this user's regular files and that no process holds any more.
void RemoveLeftoverFiles(const std::string& dir, const std::string& base);

// The same for temporary directories of `base` in `parent`: each one's regular files go, and so
// do its folders that hold a file named `marker` (folders that this program made), the same way;
// one that still holds anything else (a folder someone added) stays.
void RemoveLeftoverDirectories(const std::string& parent, const std::string& base,
                               const char* marker);

// What RemoveFolderOfOurs could not remove: the first entry that stayed, as a path relative to
// the folder ("" for the folder itself), and the system's error number, 0 for an entry that is
// not one of ours (a subfolder without the marker, deeper than `depth`, a device, a FIFO).
struct RemovalFailure {
  char entry[1024] = {};
  int code = 0;
  bool failed = false;
};

// Removes the folder `path` and what it holds: regular files and symbolic links, and each
// subfolder that holds a file named `marker`, down to `depth` levels (every subfolder when
// `marker` is nullptr). True when the folder is gone (or was not there); false when it still
// holds something else, which is then left with it, and said in *failure when it is given.
// Async-signal-safe: system calls only and buffers on the stack, so that a signal handler may
// clear a half-written output.
bool RemoveFolderOfOurs(const char* path, const char* marker, int depth,
                        RemovalFailure* failure = nullptr);

// Gives the new file `fd` the permissions of the file `existing` that it will replace (and,
// where the system allows it, its owner and group): a private file stays private. When
// `existing` is "" or not a regular file, the usual permissions under the umask.
void TakePermissionsOf(int fd, const std::string& existing);

}  // namespace platform
