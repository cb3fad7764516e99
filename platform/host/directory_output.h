#pragma once
// A directory of files written as a whole: the files go into a new directory beside the target,
// and that directory takes the target's place only once every file is complete and on disk.
// Until then the previous directory is untouched; on the fatal path or a signal the new one is
// removed. Every failure ends the run on the fatal path with a detail naming the directory.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

constexpr int kMaxDirectoryFiles = 64;        // files one directory output can hold
constexpr size_t kMaxDirectoryFileName = 64;  // bytes of a file name, its terminating zero included
constexpr size_t kMaxDirectoryPath = 1024;    // bytes of the target's path, zero included

// The cleanup holds its address from CreateDirectoryOutput to the commit: it must not move.
struct DirectoryOutput {
  std::string target;     // the directory it becomes (symbolic links resolved)
  std::string temporary;  // where it is written meanwhile
  int fd = -1;            // the temporary directory, open
  int cleanup_slot = -1;
  // What the signal-safe cleanup needs, as plain bytes: the paths and the names written so far.
  char temporary_c[kMaxDirectoryPath] = {};
  char target_c[kMaxDirectoryPath] = {};
  char set_aside_c[kMaxDirectoryPath] = {};  // where the previous directory waits during a swap
  char names[kMaxDirectoryFiles][kMaxDirectoryFileName] = {};
  volatile int name_count = 0;
  volatile int stage = 0;  // see directory_output.cpp
};

// Prepares the output of a new directory `target` (its parent must exist). An existing target
// is replaced only when it is a directory that is empty or holds a file named `marker`, which
// says that this program wrote it; any other existing target is refused
// ("Path/File access error") before anything is created, so that a folder of the user's is
// never replaced by mistake. The caller writes `marker` among its files.
void CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker);

// Writes one complete file of the new directory, and flushes it to disk. `name` is a plain file
// name (no "/", not "." or "..", at most kMaxDirectoryFileName - 1 bytes: else "Bad file name")
// not yet written; at most kMaxDirectoryFiles files ("Too many files"). A full disk: fatal
// "Disk full"; another write failure "Device I/O error".
void WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes);

// Puts the new directory in the target's place: atomically where the file system can exchange
// two directories, else by setting the previous one aside first (put back on any failure).
// The previous directory is then removed; when it holds more than plain files (a subdirectory
// that someone added) it is left under the name returned, else "" is returned.
std::string CommitDirectoryOutput(DirectoryOutput& out);

// Removes the new directory and forgets the output (the target stays as it was).
void DiscardDirectoryOutput(DirectoryOutput& out);

// Tests turn the exchange off to take the road of file systems that lack it.
void SetDirectoryExchangeForTest(bool allowed);

}  // namespace platform
