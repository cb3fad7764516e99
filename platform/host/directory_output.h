#pragma once
// A directory of files written as a whole: the files go into a new directory beside the target,
// and that directory takes the target's place only once every file is complete and on disk.
// Until then the previous directory is untouched; on the fatal path or a signal the new one is
// removed. Every failure ends the run on the fatal path with a detail naming the directory.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>

namespace platform {

constexpr size_t kMaxDirectoryPath = 1024;  // bytes of the target's path, zero included
constexpr size_t kMaxMarkerName = 64;       // bytes of the marker's name, zero included
constexpr int kMaxDirectoryDepth = 4;       // folders a file may lie in below the top one

// The cleanup holds its address from CreateDirectoryOutput to the commit: it must not move.
struct DirectoryOutput {
  std::string target;             // the directory it becomes (symbolic links resolved)
  std::string temporary;          // where it is written meanwhile
  std::string marker;             // the name of the file that says a folder is ours
  std::set<std::string> folders;  // the subfolders made so far, as relative paths
  int fd = -1;                    // the temporary directory, open
  int previous_fd = -1;           // the previous target, open while the new one is written
  int cleanup_slot = -1;
  // What the signal-safe cleanup needs, as plain bytes.
  char temporary_c[kMaxDirectoryPath] = {};
  char target_c[kMaxDirectoryPath] = {};
  char set_aside_c[kMaxDirectoryPath] = {};  // where the previous directory waits during a swap
  char marker_c[kMaxMarkerName] = {};
  volatile int stage = 0;  // see directory_output.cpp
};

// Prepares the output of a new directory `target` (its parent must exist). An existing target
// is replaced only when it is a directory that is empty or holds a file named `marker`, which
// says that this program wrote it; any other existing target is refused
// ("Path/File access error") before anything is created, so that a folder of the user's is
// never replaced by mistake. The caller writes `marker` among its files at the top; every
// subfolder gets an empty one when it is made. `marker` is a plain name of fewer than
// kMaxMarkerName bytes.
void CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker);

// Writes one complete file of the new directory. `name` is a path relative to it: plain names
// (not empty, not "." or "..", no zero byte, at most 255 bytes each) joined by "/", in at most
// kMaxDirectoryDepth folders, which are made as needed; a name already written, or a folder's, is
// "Bad file name", and so is any other. A file that the previous directory holds under the same
// name with the same bytes is linked rather than written again: the previous one is never
// changed, and removing it then frees nothing (a rebuild of a large site that changed little
// costs a fraction of the first). Files are not flushed one by one: the commit flushes the whole
// directory once. A full disk: fatal "Disk full"; another write failure "Device I/O error".
void WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes);

// Flushes every file of the new directory to disk (one sync of its file system: a failure is
// fatal "Device I/O error" and leaves the previous directory), then puts it in the target's
// place: atomically where the file system can exchange two directories, else by setting the
// previous one aside first (put back on any failure). The previous directory is then removed
// with its subfolders that hold the marker; when it holds anything else (a folder that someone
// added) it is left under the name returned, else "" is returned.
std::string CommitDirectoryOutput(DirectoryOutput& out);

// Removes the new directory and forgets the output (the target stays as it was).
void DiscardDirectoryOutput(DirectoryOutput& out);

// Tests turn the exchange off to take the road of file systems that lack it.
void SetDirectoryExchangeForTest(bool allowed);

}  // namespace platform
