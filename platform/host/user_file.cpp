/*
 * Checks that a path names a regular file within a size limit and reads it whole. The look by name
 * and the check on the open descriptor share StateOf, so both apply the same rules. ReadUserFile
 * opens only what passed the first look.
 */
#include "platform/host/user_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

UserFileState StateOf(const struct stat& st, size_t limit) {
  if (S_ISLNK(st.st_mode)) return UserFileState::kSymbolicLink;
  if (!S_ISREG(st.st_mode)) return UserFileState::kNotRegular;
  // A file of exactly limit bytes passes.
  if (static_cast<unsigned long long>(st.st_size) > limit) return UserFileState::kTooLarge;
  return UserFileState::kRegular;
}

}  // namespace

UserFileState LookAtUserFile(const std::string& path, size_t limit) {
  struct stat st {};
  if (path.empty()) return UserFileState::kMissing;
  // ENOTDIR means that a parent in the path is not a directory, so nothing can exist under that
  // name.
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? UserFileState::kMissing
                                               : UserFileState::kUnreadable;
  return StateOf(st, limit);
}

UserFileState ReadUserFile(const std::string& path, size_t limit, std::string* bytes) {
  bytes->clear();
  const UserFileState seen = LookAtUserFile(path, limit);
  if (seen != UserFileState::kRegular) return seen;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // O_NOFOLLOW reports a final link this way, here one that appeared after the lstat.
    if (errno == ELOOP) return UserFileState::kSymbolicLink;
    return errno == ENOENT ? UserFileState::kMissing : UserFileState::kUnreadable;
  }
  struct stat st {};
  UserFileState state = ::fstat(fd, &st) == 0 ? StateOf(st, limit) : UserFileState::kUnreadable;
  if (state == UserFileState::kRegular) {
    // Read to its end: a file that grew past the limit since fstat is refused all the same.
    bytes->reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        state = UserFileState::kUnreadable;
        break;
      }
      if (n == 0) break;
      bytes->append(buffer, static_cast<size_t>(n));
      // Checked after each chunk, which bounds the excess: with a limit of 100000, two full reads
      // reach 131072 and the loop stops.
      if (bytes->size() > limit) {
        state = UserFileState::kTooLarge;
        break;
      }
    }
  }
  ::close(fd);
  // Drops the part already read when a later read failed or passed the limit.
  if (state != UserFileState::kRegular) bytes->clear();
  return state;
}

}  // namespace platform
