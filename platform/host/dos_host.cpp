/*
 * Answers questions about the host's directories, files, disk space and clock through POSIX calls,
 * with failure told by a false result or a negative handle. ReadDirectory and Stat share FromStat,
 * which settles the kinds that count as entries. The working directory is state of the whole
 * process: a handle taken before a change leads back to it, and going back does not close that
 * handle, so it still has to be released.
 */
#include "platform/host/dos_host.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

namespace platform::host {
namespace {

// Refuses other kinds before touching out. A negative size becomes 0, since the cast alone would
// turn it into a huge number.
bool FromStat(const struct stat& st, Entry& out) {
  if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return false;
  out.is_directory = S_ISDIR(st.st_mode);
  out.size = st.st_size < 0 ? 0 : static_cast<uint64_t>(st.st_size);
  out.mtime = static_cast<int64_t>(st.st_mtime);
  return true;
}

}  // namespace

bool ReadDirectory(const std::string& path, std::vector<Entry>& out) {
  out.clear();
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) return false;
  const int dir_fd = dirfd(dir);
  while (const dirent* d = readdir(dir)) {
    const std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    if (d->d_type != DT_REG && d->d_type != DT_DIR && d->d_type != DT_LNK &&
        d->d_type != DT_UNKNOWN)
      continue;
    Entry entry;
    entry.name = name;
    if (d->d_type == DT_REG || d->d_type == DT_DIR) {
      entry.is_directory = d->d_type == DT_DIR;
    } else {
      // Links and file systems that do not report the type need a look at the target.
      struct stat st {};
      // Flag 0 follows the link, and the name is looked up in the open directory, not through the
      // path again.
      if (fstatat(dir_fd, d->d_name, &st, 0) != 0 || !FromStat(st, entry)) continue;
    }
    out.push_back(std::move(entry));
  }
  closedir(dir);
  return true;
}

bool Stat(const std::string& path, Entry& out) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && FromStat(st, out);
}

bool WorkingDirectory(std::string& out, WorkingDirectoryError* why) {
  char buf[PATH_MAX];
  const bool ok = getcwd(buf, sizeof buf) != nullptr;
  // errno is read before another call can overwrite it; out keeps its old value on failure.
  if (why != nullptr)
    *why = ok                                         ? WorkingDirectoryError::kNone
           : errno == ENOENT                          ? WorkingDirectoryError::kRemoved
           : errno == ERANGE || errno == ENAMETOOLONG ? WorkingDirectoryError::kTooLong
                                                      : WorkingDirectoryError::kOther;
  if (!ok) return false;
  out = buf;
  return true;
}

int HoldWorkingDirectory() {
  // O_PATH: a directory that may be entered but not read can be held too.
  return open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool ReturnToHeldDirectory(int handle) {
  return handle >= 0 && fchdir(handle) == 0;
}

void ReleaseHeldDirectory(int handle) {
  if (handle >= 0) close(handle);
}

bool ChangeWorkingDirectory(const std::string& path) {
  return chdir(path.c_str()) == 0;
}

bool RealPath(const std::string& path, std::string& out) {
  // Given a null buffer, realpath allocates the result, so it is freed once copied.
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  out = resolved;
  std::free(resolved);
  return true;
}

bool FreeSpace(const std::string& path, uint64_t& free_bytes, uint64_t& total_bytes) {
  struct statvfs vfs {};
  if (statvfs(path.c_str(), &vfs) != 0) return false;
  // Block counts are in units of f_frsize: 1000 available blocks of 4096 give 4096000 free bytes.
  const uint64_t unit = vfs.f_frsize != 0 ? vfs.f_frsize : vfs.f_bsize;
  free_bytes = static_cast<uint64_t>(vfs.f_bavail) * unit;
  total_bytes = static_cast<uint64_t>(vfs.f_blocks) * unit;
  return true;
}

bool ToLocalTime(int64_t seconds, LocalTime& out) {
  const time_t t = static_cast<time_t>(seconds);
  struct tm tm {};
  if (localtime_r(&t, &tm) == nullptr) return false;
  // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes 2024, month 1.
  out = LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return true;
}

}  // namespace platform::host
