#pragma once
// One writer at a time per folder: a lock on the folder itself (flock on its directory), held
// by a program that replaces a set of files there for the whole of its write, and taken for a
// moment by one that reads such a set, so that it opens a whole set, the old or the new. No lock
// file is made: the folder is the lock. Locks end with the process (or its exec) at the latest.
//
// A process that holds a folder's lock exclusively may take it again for another piece of work
// in the same folder (a site's folder and the report beside it): the second hold shares the
// first one's lock instead of waiting for itself, and the folder stays locked until the last
// hold is let go, in any order.
#include <string>

namespace platform {

// Held from LockFolder to UnlockFolder, and let go on every way out (cleanup.h): it must not
// move meanwhile.
struct FolderLock {
  int fd = -1;  // the folder, open (close-on-exec), while the lock is held
  int cleanup_slot = -1;
  bool exclusive = false;
  unsigned long long device = 0, inode = 0;  // which folder, to share the lock with a second hold
};

enum class LockKind { kShared, kExclusive };

// Takes the lock on `dir` ("" is the current directory). When another process holds it in a
// way that excludes this one, `waiting(context)` is called once (may be nullptr: to tell the
// user) and the call blocks until it is free. False with *error (errno) when the folder cannot
// be opened; the lock is then not held. A process that holds the folder shared must not ask for
// it exclusively as well.
bool LockFolder(FolderLock& lock, const std::string& dir, LockKind kind,
                void (*waiting)(void* context), void* context, int* error);

// Lets the lock go (nothing when it is not held).
void UnlockFolder(FolderLock& lock);

}  // namespace platform
