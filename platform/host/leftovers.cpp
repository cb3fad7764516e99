#include "platform/host/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// An entry of d that is ours (this user's, the kind wanted) and that no process holds; its
// descriptor, open and locked, or -1.
int OpenUnheld(DIR* d, const char* name, bool directory) {
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (directory ? O_DIRECTORY : 0);
  const int fd = ::openat(::dirfd(d), name, flags);
  if (fd < 0) return -1;
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
                    (directory ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode));
  if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
  ::close(fd);
  return -1;
}

// Removes every entry of the directory fd when all are regular files; true when it is then
// empty.
bool EmptyOfPlainFiles(int fd) {
  const int copy = ::dup(fd);
  if (copy < 0) return false;
  DIR* d = ::fdopendir(copy);
  if (d == nullptr) {
    ::close(copy);
    return false;
  }
  bool only_files = true;
  while (const dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    struct stat st {};
    if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) {
      only_files = false;
      continue;
    }
    if (::unlinkat(fd, e->d_name, 0) != 0) only_files = false;
  }
  ::closedir(d);
  return only_files;
}

void RemoveLeftovers(const std::string& dir, const std::string& base, bool directories) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    if (!IsTemporaryNameOf(e->d_name, base) && (directories || !IsSecondNameOf(e->d_name, base)))
      continue;
    const int fd = OpenUnheld(d, e->d_name, directories);
    if (fd < 0) continue;
    if (!directories)
      ::unlinkat(::dirfd(d), e->d_name, 0);
    else if (EmptyOfPlainFiles(fd))
      ::unlinkat(::dirfd(d), e->d_name, AT_REMOVEDIR);
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

bool IsTemporaryNameOf(const char* entry, const std::string& base) {
  const size_t n = std::strlen(entry);
  if (n != base.size() + 8 || entry[0] != '.' || entry[base.size() + 1] != '.') return false;
  if (std::memcmp(entry + 1, base.data(), base.size()) != 0) return false;
  for (size_t i = base.size() + 2; i < n; ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

bool IsSecondNameOf(const char* entry, const std::string& base) {
  const size_t n = std::strlen(entry);
  if (n == 0 || entry[n - 1] != '~') return false;
  const std::string without(entry, n - 1);
  return IsTemporaryNameOf(without.c_str(), base);
}

void HoldAsInUse(int fd) {
  ::flock(fd, LOCK_EX | LOCK_NB);
}

void RemoveLeftoverFiles(const std::string& dir, const std::string& base) {
  RemoveLeftovers(dir, base, false);
}

void RemoveLeftoverDirectories(const std::string& parent, const std::string& base) {
  RemoveLeftovers(parent, base, true);
}

void TakePermissionsOf(int fd, const std::string& existing) {
  struct stat previous {};
  if (!existing.empty() && ::stat(existing.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
    // One who may not give the file away may still keep its group; the mode comes last, as a
    // change of owner drops the set-id bits.
    if (::fchown(fd, previous.st_uid, previous.st_gid) != 0)
      (void)!::fchown(fd, static_cast<uid_t>(-1), previous.st_gid);
    ::fchmod(fd, previous.st_mode & 07777);
    return;
  }
  // mkstemp makes the file private; a first file gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace platform
