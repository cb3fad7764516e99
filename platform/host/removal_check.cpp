#include "platform/host/removal_check.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether this user may remove entries of the folder `st` (write and search permission, asked
// of the system for the effective user, so that access lists and read-only mounts count).
bool MayRemoveEntries(int folder_fd, int* code) {
  if (::faccessat(folder_fd, ".", W_OK | X_OK, AT_EACCESS) == 0) return true;
  *code = errno;
  return false;
}

// The sticky bit's rule: in a folder that has it, an entry goes only at the hands of its owner,
// the folder's owner, or the superuser (whose right to pass over owners is taken for granted).
bool StickyAllows(const struct stat& folder, const struct stat& entry) {
  const uid_t me = ::geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || me == 0 || folder.st_uid == me || entry.st_uid == me;
}

bool Fail(DirectoryError* error, DirectoryProblem problem, const std::string& path,
          const std::string& folder, int code) {
  *error = {problem, path, folder, code};
  return false;
}

// The folder `fd` (shown as `path`) and everything in it.
bool CheckFolder(int fd, const std::string& path, const std::string& marker, int depth,
                 DirectoryError* error) {
  struct stat folder {};
  if (::fstat(fd, &folder) != 0) return Fail(error, DirectoryProblem::kCannotRead, path, "", errno);
  const int listing = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* d = listing < 0 ? nullptr : ::fdopendir(listing);
  if (d == nullptr) {
    const int code = errno;
    if (listing >= 0) ::close(listing);
    return Fail(error, DirectoryProblem::kCannotRead, path, "", code);
  }
  bool ok = true;
  bool may_remove_known = false;
  while (ok) {
    const dirent* e = ::readdir(d);
    if (e == nullptr) break;
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string shown = path + "/" + name;
    if (!may_remove_known) {
      int code = 0;
      if (!MayRemoveEntries(fd, &code)) {
        ok = Fail(error, DirectoryProblem::kCannotRemove, shown, path, code);
        break;
      }
      may_remove_known = true;
    }
    struct stat entry {};
    if (::fstatat(fd, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) continue;  // gone meanwhile
      ok = Fail(error, DirectoryProblem::kCannotRead, shown, "", errno);
      break;
    }
    if (!StickyAllows(folder, entry)) {
      ok = Fail(error, DirectoryProblem::kCannotRemove, shown, path, EPERM);
      break;
    }
    if (S_ISREG(entry.st_mode) || S_ISLNK(entry.st_mode)) continue;
    if (!S_ISDIR(entry.st_mode) || depth <= 0) {
      ok = Fail(error, DirectoryProblem::kForeignEntry, shown, path, 0);
      break;
    }
    const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      ok = Fail(error, DirectoryProblem::kCannotRead, shown, "", errno);
      break;
    }
    if (::faccessat(sub, marker.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0)
      ok = Fail(error, DirectoryProblem::kForeignEntry, shown, path, 0);
    else
      ok = CheckFolder(sub, shown, marker, depth - 1, error);
    ::close(sub);
  }
  ::closedir(d);
  return ok;
}

}  // namespace

bool CanRemoveWhole(const std::string& path, const std::string& marker, int depth,
                    DirectoryError* error) {
  const std::string parent = ParentOf(path);
  const int parent_fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_fd < 0) return Fail(error, DirectoryProblem::kCannotRead, parent, "", errno);
  struct stat folder {
  }, top{};
  int code = 0;
  bool ok = true;
  if (!MayRemoveEntries(parent_fd, &code))
    ok = Fail(error, DirectoryProblem::kCannotRemove, path, parent, code);
  else if (::fstat(parent_fd, &folder) != 0 || ::lstat(path.c_str(), &top) != 0)
    ok = Fail(error, DirectoryProblem::kCannotRead, path, "", errno);
  else if (!StickyAllows(folder, top))
    ok = Fail(error, DirectoryProblem::kCannotRemove, path, parent, EPERM);
  ::close(parent_fd);
  if (!ok) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Fail(error, DirectoryProblem::kCannotRead, path, "", errno);
  ok = CheckFolder(fd, path, marker, depth, error);
  ::close(fd);
  return ok;
}

}  // namespace platform
