#pragma once
// A set of files written together: each one under a temporary name beside its target, and all
// of them put in place only once every one is complete, by a commit that a kill at any instant
// cannot leave half-done. Until then the previous targets are untouched; after any failure, on
// the way out through RunCleanups (fatal path, signals) or on DiscardOutputSet, the temporaries
// are removed. Failures are returned, never fatal, so that a command-line program can report
// them in its own words.
//
// The set keeps a record of itself beside its targets (".<first target>.commit"), written whole
// under a temporary name, flushed, then renamed into place, so that a reader finds either no
// record or a whole one. It says, at each moment, what a process killed then leaves and how to
// finish it: "writing" (the temporaries it names are to be removed), "forward" (every new file is
// complete and flushed: the renames are to be done), "backward" (a rename failed: the previous
// targets, kept under second names "<temporary>~" during the commit, are to be put back). The
// commit: every temporary complete and flushed, the second names, the record turned "forward",
// the renames, the record removed. Whoever finds a record (the next writer of the folder, and a
// reader of the set before it reads: LockSetForReading) finishes it, so that nobody ever reads a
// mixed set and no killed run's file is left. The folder is locked (folder_lock.h) from
// BeginOutputSet to the end of the commit or the discard: one writer at a time, and its files are
// never taken for a killed run's leftovers by another.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/folder_lock.h"

namespace platform {

// What failed: the operation ("create", "write", "sync", "close", "replace"), the file it was
// about (the target's name, as the user knows it) and the system's error number.
struct OutputError {
  std::string operation;
  std::string file;
  int code = 0;
};

// What stood under a target's name before the commit: nothing, a file that has a second name
// (OutputSlot::backup) while the set is put in place, or a file that the file system would not
// give a second name (no hard links) and that cannot be put back.
enum class Previous : char { kNone = 'n', kBackedUp = 'b', kNotBackedUp = 'k' };

struct OutputSlot {
  std::string target;     // dir + name, in the letter case of an existing file of that name
  std::string temporary;  // where it is written meanwhile
  std::string backup;     // the previous target's second name while the set is put in place
  Previous previous = Previous::kNone;
  int fd = -1;
  bool created = false;  // the temporary exists (not yet in place) and is ours
};

struct OutputSet {
  std::vector<OutputSlot> slots;
  std::string record;            // dir + ".<first target>.commit"
  std::string record_temporary;  // the record's first temporary name, until it is in place
  volatile int stage = 0;        // see output_set.cpp
  int cleanup_slot = -1;
  FolderLock lock;
  // Called once when another writer holds the folder and BeginOutputSet waits for it (to tell
  // the user); may stay nullptr.
  void (*waiting)(void* context) = nullptr;
  void* waiting_context = nullptr;
};

// Takes the folder's lock (waiting for another writer to finish), completes a commit that a
// killed run left (CompleteInterruptedCommits), removes the killed runs' leftovers, then creates
// one temporary file per name in dir (an existing directory; "" is the current one). A target
// that exists in another letter case is the one replaced (DOS names ignore case). False with
// *error set when a file cannot be created; then nothing is left behind and the lock is let go.
bool BeginOutputSet(OutputSet& set, const std::string& dir, const std::vector<std::string>& names,
                    OutputError* error);

// Appends bytes to output `index`. A full disk is the error number ENOSPC.
bool WriteOutput(OutputSet& set, size_t index, std::string_view bytes, OutputError* error);

// For a writer that opens files by name itself (a database library): closes output `index`'s
// descriptor and gives the temporary's path, an empty file with the target's permissions, to be
// written through its name. The set still syncs it at the commit and removes it on failure.
std::string ReserveOutputByName(OutputSet& set, size_t index);

// Syncs and closes every temporary, then puts all of them in place as described above, with
// the interrupting signals held back. On failure every temporary is removed and the previous
// targets are as they were. The lock is let go either way.
bool CommitOutputSet(OutputSet& set, OutputError* error);

// Removes the temporaries, forgets the set and lets the lock go; the targets stay as they were.
void DiscardOutputSet(OutputSet& set);

// Finishes every set record found in dir ("" the current directory) as it says (see above),
// and removes the records' own temporaries that a killed run left. The caller holds the folder's
// lock exclusively. A record that is not one of ours (names that are not a target and its
// temporary, in the folder) is left alone. False with *error set when a rename cannot be done:
// then the record stays, and the set must not be read.
bool CompleteInterruptedCommits(const std::string& dir, OutputError* error);

// For a program that reads a set that another may be writing: takes the folder's lock
// exclusively (waiting for a writer), completes an interrupted commit, and keeps the lock until
// UnlockFolder, so that the files opened meanwhile are one whole set. False with *error set when
// an interrupted commit cannot be completed (the lock is then let go); a folder that cannot be
// opened or locked is read without the lock. `waiting(context)` is called once when a writer
// must be waited for (to tell the user); it may be nullptr.
bool LockSetForReading(FolderLock& lock, const std::string& dir, OutputError* error,
                       void (*waiting)(void* context) = nullptr, void* context = nullptr);

}  // namespace platform
