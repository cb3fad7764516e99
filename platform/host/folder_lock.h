#pragma once
// One writer at a time per folder: a lock on the folder itself (flock on its directory), held
// by a program that replaces a set of files there for the whole of its write, and taken for a
// moment by one that reads such a set, so that it opens a whole set, the old or the new. No lock
// file is made: the folder is the lock. Locks end with the process (or its exec) at the latest.
#include <string>

namespace platform {

// Held from LockFolder to UnlockFolder, and let go on every way out (cleanup.h): it must not
// move meanwhile.
struct FolderLock {
  int fd = -1;  // the folder, open (close-on-exec), while the lock is held
  int cleanup_slot = -1;
};

enum class LockKind { kShared, kExclusive };

// Takes the lock on `dir` ("" is the current directory). When another process holds it in a
// way that excludes this one, `waiting(context)` is called once (may be nullptr: to tell the
// user) and the call blocks until it is free. False with *error (errno) when the folder cannot
// be opened; the lock is then not held.
bool LockFolder(FolderLock& lock, const std::string& dir, LockKind kind,
                void (*waiting)(void* context), void* context, int* error);

// Lets the lock go (nothing when it is not held).
void UnlockFolder(FolderLock& lock);

}  // namespace platform
