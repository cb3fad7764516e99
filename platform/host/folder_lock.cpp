#include "platform/host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/cleanup.h"

namespace platform {
namespace {

// On the fatal path and in signal handlers; also where a test's fatal path goes on running.
void LetGo(void* arg) {
  auto* lock = static_cast<FolderLock*>(arg);
  if (lock->fd >= 0) ::close(lock->fd);
  lock->fd = -1;
}

}  // namespace

bool LockFolder(FolderLock& lock, const std::string& dir, LockKind kind,
                void (*waiting)(void* context), void* context, int* error) {
  UnlockFolder(lock);
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return false;
  }
  const int operation = kind == LockKind::kShared ? LOCK_SH : LOCK_EX;
  // A file system without locks (flock fails otherwise than "held") has nothing to wait for.
  if (::flock(fd, operation | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    if (waiting != nullptr) waiting(context);
    while (::flock(fd, operation) != 0 && errno == EINTR) {
    }
  }
  lock.fd = fd;
  lock.cleanup_slot = AddCleanup(LetGo, &lock);
  return true;
}

void UnlockFolder(FolderLock& lock) {
  RemoveCleanup(lock.cleanup_slot);
  lock.cleanup_slot = -1;
  if (lock.fd < 0) return;
  ::close(lock.fd);  // closing the only descriptor of the open folder ends its lock
  lock.fd = -1;
}

}  // namespace platform
