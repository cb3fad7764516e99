#include "platform/host/leftovers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

constexpr int kLeftoverDepth = 8;  // folders below a temporary directory that are looked into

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

// A folder of ours: `fd` holds a file named `marker` (every folder when marker is nullptr).
bool Marked(int fd, const char* marker) {
  return marker == nullptr || ::faccessat(fd, marker, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
}

// Where EmptyFolder stands, for the failure it reports: the path of the folder it empties,
// relative to the top one, and what stayed first.
struct Walk {
  char path[sizeof RemovalFailure::entry] = {};
  size_t length = 0;
  RemovalFailure* failure = nullptr;
};

// Records `name` in the folder the walk stands in as what stayed, unless something did already.
void Stayed(Walk& walk, const char* name, int code) {
  RemovalFailure* failure = walk.failure;
  if (failure == nullptr || failure->failed) return;
  failure->failed = true;
  failure->code = code;
  size_t n = walk.length;
  std::memcpy(failure->entry, walk.path, n);
  if (n > 0 && n < sizeof failure->entry - 1) failure->entry[n++] = '/';
  const size_t room = sizeof failure->entry - 1 - n;
  const size_t name_length = std::min(std::strlen(name), room);
  std::memcpy(failure->entry + n, name, name_length);
  failure->entry[n + name_length] = 0;
}

// Empties the open folder fd of its regular files, symbolic links and marked subfolders (down to
// `depth` levels); true when nothing is left in it. Entries removed while the folder is read may
// hide others from that reading, so it is read again while a pass removes anything.
bool EmptyFolder(int fd, const char* marker, int depth, Walk& walk) {
  alignas(struct dirent64) char buffer[2048];
  for (int pass = 0; pass < 8; ++pass) {
    bool removed = false, left = false;
    if (::lseek(fd, 0, SEEK_SET) != 0) return false;
    for (;;) {
      const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const struct dirent64*>(buffer + at);
        at += e->d_reclen;
        const char* name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
          struct stat st {};
          if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
          type = S_ISDIR(st.st_mode)                          ? DT_DIR
                 : S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? DT_REG
                                                              : 0;
        }
        bool gone = false;
        if (type == DT_REG || type == DT_LNK) {
          gone = ::unlinkat(fd, name, 0) == 0;
          if (!gone) Stayed(walk, name, errno);
        } else if (type == DT_DIR && depth > 0) {
          const int sub = ::openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
          if (sub < 0) {
            Stayed(walk, name, errno);
          } else if (!Marked(sub, marker)) {
            Stayed(walk, name, 0);
          } else {
            const size_t length = walk.length;
            const size_t name_length = std::strlen(name);
            if (length + name_length + 2 < sizeof walk.path) {
              if (length > 0) walk.path[walk.length++] = '/';
              std::memcpy(walk.path + walk.length, name, name_length + 1);
              walk.length += name_length;
            }
            const bool emptied = EmptyFolder(sub, marker, depth - 1, walk);
            walk.length = length;
            walk.path[length] = 0;
            gone = emptied && ::unlinkat(fd, name, AT_REMOVEDIR) == 0;
            if (emptied && !gone) Stayed(walk, name, errno);
          }
          if (sub >= 0) ::close(sub);
        } else {
          Stayed(walk, name, 0);  // a device, a FIFO, a socket, or a folder too deep
        }
        if (gone)
          removed = true;
        else
          left = true;
      }
    }
    if (!left) return true;
    if (!removed) return false;
  }
  return false;
}

void RemoveLeftovers(const std::string& dir, const std::string& base, bool directories,
                     const char* marker) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) {
    if (!IsTemporaryNameOf(e->d_name, base) && (directories || !IsSecondNameOf(e->d_name, base)))
      continue;
    const int fd = OpenUnheld(d, e->d_name, directories);
    if (fd < 0) continue;
    if (!directories)
      ::unlinkat(::dirfd(d), e->d_name, 0);
    else if (Walk walk; EmptyFolder(fd, marker, kLeftoverDepth, walk))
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
  RemoveLeftovers(dir, base, false, nullptr);
}

void RemoveLeftoverDirectories(const std::string& parent, const std::string& base,
                               const char* marker) {
  RemoveLeftovers(parent, base, true, marker);
}

bool RemoveFolderOfOurs(const char* path, const char* marker, int depth, RemovalFailure* failure) {
  Walk walk;
  walk.failure = failure;
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    Stayed(walk, "", errno);
    return false;
  }
  const bool empty = EmptyFolder(fd, marker, depth, walk);
  ::close(fd);
  if (!empty) return false;
  if (::rmdir(path) == 0) return true;
  Stayed(walk, "", errno);
  return false;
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
