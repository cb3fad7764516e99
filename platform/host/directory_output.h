#pragma once
// A directory of files written as a whole: the files go into a new directory beside the target,
// and that directory takes the target's place only once every file is complete and on disk.
// Until then the previous directory is untouched; after a failure, on DiscardDirectoryOutput, on
// the fatal path or a signal, the new one is removed. Failures are returned, never fatal
// (DirectoryError: what went wrong, where, and the system's error number), so that a program
// reports them in its own words.
//
// One writer at a time: the folder that holds the target is locked (folder_lock.h) from
// CreateDirectoryOutput to the end of the commit or the discard; a second writer waits.
//
// The swap is one exchange of the two directories where the file system can do it. Where it
// cannot, it takes two renames (the previous directory set aside, the new one in its place);
// a record beside the target (".<target name>.swap", written whole and flushed before the first
// rename, removed after the last) names the three folders, so that a run killed between the two
// (SIGKILL, a power cut) leaves nothing half-done: the next writer of the target finishes the
// swap before anything else, and every folder a killed run left (the new one, the set-aside one)
// goes as a leftover.
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/host/directory_error.h"
#include "platform/host/folder_lock.h"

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
  std::mutex folders_mutex;       // WriteDirectoryFile may be called from several threads
  // Each file's writing to the disk is started as soon as it is written (for many files written
  // by several threads, the commit's sync then has little left to wait for; one thread alone
  // would wait on each file instead).
  bool start_writeback = false;
  int fd = -1;           // the temporary directory, open
  int previous_fd = -1;  // the previous target, open while the new one is written
  int cleanup_slot = -1;
  FolderLock lock;  // on the folder that holds the target
  // Called once when another writer holds that folder and CreateDirectoryOutput waits for it
  // (to tell the user); may stay nullptr.
  void (*waiting)(void* context) = nullptr;
  void* waiting_context = nullptr;
  // What the signal-safe cleanup needs, as plain bytes.
  char temporary_c[kMaxDirectoryPath] = {};
  char target_c[kMaxDirectoryPath] = {};
  char set_aside_c[kMaxDirectoryPath] = {};  // where the previous directory waits during a swap
  char record_c[kMaxDirectoryPath] = {};     // the swap's record
  char marker_c[kMaxMarkerName] = {};
  volatile int stage = 0;  // see directory_output.cpp
};

// Prepares the output of a new directory `target` (its parent must exist): takes the lock of
// the folder that holds it (waiting for another writer), finishes a swap that a killed run left,
// removes the leftovers of killed runs, and creates the new directory beside the target. An
// existing target is replaced only when it is a directory that is empty or holds a file named
// `marker`, which says that this program wrote it, and when it can be removed whole once the
// new one is in place: this user may move it out of its folder and remove every entry of it
// (write and search permission on each of its folders, the sticky bit's rule), and it holds
// nothing but files and folders of ours (each holding the marker). Any other target is refused
// (kNotAFolder, kNotOurs, kForeignEntry, kCannotRemove, ...) before anything is created, so that
// a folder of the user's is never replaced by mistake and no previous directory is ever left
// behind under another name. The caller writes `marker` among its files at the top; every
// subfolder gets an empty one when it is made. `marker` is a plain name of fewer than
// kMaxMarkerName bytes. False with *error set on failure; then nothing is left and the lock is
// let go.
bool CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker, DirectoryError* error);

// For a program that may fail before it writes: does what CreateDirectoryOutput does first (the
// lock taken, a killed run's swap finished, its leftovers removed), then lets the lock go, so
// that a target that a kill left missing is back whatever follows. False with *error set when
// the target is no folder name or the swap cannot be finished.
bool FinishKilledDirectoryOutput(DirectoryOutput& out, const std::string& target,
                                 const std::string& marker, DirectoryError* error);

// Writes one complete file of the new directory. `name` is a path relative to it: plain names
// (not empty, not "." or "..", no zero byte, at most 255 bytes each) joined by "/", in at most
// kMaxDirectoryDepth folders, which are made as needed; a name already written, or a folder's, is
// kBadFileName, and so is any other. A file that the previous directory holds under the same
// name with the same bytes is linked rather than written again: the previous one is never
// changed, and removing it then frees nothing (a rebuild of a large site that changed little
// costs a fraction of the first). Files are not flushed one by one: the commit flushes the whole
// directory once. Several threads may write files of one output at once. False with *error set on
// failure (a full disk: kCannotWrite with ENOSPC); the caller then discards the output (or ends
// the run: the cleanup removes it).
bool WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes,
                        DirectoryError* error);

// Flushes every file of the new directory to disk (one sync of its file system), then puts it
// in the target's place: atomically where the file system can exchange two directories, else by
// setting the previous one aside first, under the record described above (put back on any
// failure). The interrupting signals are held back meanwhile. The previous directory is then
// removed whole. False with *error set when the new directory could not be put in place: the
// previous one is then as it was, and the caller discards the output. True once it is in place;
// *left (may be nullptr) then says what stayed of the previous directory when something changed
// there since CreateDirectoryOutput checked it (problem kNone when it is gone; else kForeignEntry
// or kCannotRemove, path the entry that stayed, folder where the previous directory stays). The
// lock is let go either way.
bool CommitDirectoryOutput(DirectoryOutput& out, DirectoryError* error,
                           DirectoryError* left = nullptr);

// Removes the new directory, forgets the output and lets the lock go (the target stays as it
// was).
void DiscardDirectoryOutput(DirectoryOutput& out);

// Tests turn the exchange off to take the road of file systems that lack it.
void SetDirectoryExchangeForTest(bool allowed);

}  // namespace platform
