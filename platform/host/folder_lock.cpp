#include "platform/host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/cleanup.h"

namespace platform {
namespace {

// The holds of this process, so that a second hold of a folder locked exclusively shares the
// lock (a flock belongs to the open folder: a descriptor duplicated from it holds the same lock,
// while the folder opened a second time would wait for the first).
constexpr int kMaxHolds = 16;
FolderLock* g_holds[kMaxHolds] = {};

// A descriptor sharing this process's exclusive lock on the folder (dev, ino), or -1.
int ShareHeldLock(const struct stat& folder) {
  for (FolderLock* held : g_holds) {
    if (held != nullptr && held->fd >= 0 && held->exclusive && held->device == folder.st_dev &&
        held->inode == folder.st_ino)
      return ::fcntl(held->fd, F_DUPFD_CLOEXEC, 0);
  }
  return -1;
}

void Remember(FolderLock* lock) {
  for (FolderLock*& slot : g_holds) {
    if (slot == nullptr) {
      slot = lock;
      return;
    }
  }
}

void Forget(FolderLock* lock) {
  for (FolderLock*& slot : g_holds) {
    if (slot == lock) slot = nullptr;
  }
}

// On the fatal path and in signal handlers (plain stores and close only); also where a test's
// fatal path goes on running, and the lock's object may end before it is let go.
void LetGo(void* arg) {
  auto* lock = static_cast<FolderLock*>(arg);
  Forget(lock);
  if (lock->fd >= 0) ::close(lock->fd);
  lock->fd = -1;
}

}  // namespace

bool LockFolder(FolderLock& lock, const std::string& dir, LockKind kind,
                void (*waiting)(void* context), void* context, int* error) {
  UnlockFolder(lock);
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return false;
  }
  struct stat folder {};
  ::fstat(fd, &folder);
  lock.exclusive = kind == LockKind::kExclusive;
  if (const int shared = ShareHeldLock(folder); shared >= 0) {
    ::close(fd);
    fd = shared;
    lock.exclusive = true;
  } else if (::flock(fd, (lock.exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 &&
             errno == EWOULDBLOCK) {
    // A file system without locks (flock fails otherwise than "held") has nothing to wait for.
    if (waiting != nullptr) waiting(context);
    while (::flock(fd, lock.exclusive ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
    }
  }
  lock.fd = fd;
  lock.device = folder.st_dev;
  lock.inode = folder.st_ino;
  lock.cleanup_slot = AddCleanup(LetGo, &lock);
  Remember(&lock);
  return true;
}

void UnlockFolder(FolderLock& lock) {
  Forget(&lock);
  RemoveCleanup(lock.cleanup_slot);
  lock.cleanup_slot = -1;
  if (lock.fd < 0) return;
  ::close(lock.fd);  // the lock ends when the last descriptor of the open folder is closed
  lock.fd = -1;
}

}  // namespace platform
