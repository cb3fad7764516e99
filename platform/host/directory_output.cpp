// A directory written beside its target and swapped in when complete.
//
// Stages, as the signal-safe cleanup sees them (`stage` is set before the step it announces, so
// that a signal between the step and the next assignment still finds a way back):
// - kWriting: the new directory is at `temporary_c`; everything in it is ours. Cleanup removes
//   it whole.
// - kSetAside: only where directories cannot be exchanged: the previous directory is being
//   moved (or was moved) to `set_aside_c`. Cleanup moves it back to the target if the target is
//   free, and removes the new directory.
// - kInPlace: the new directory is the target; the previous one waits at `set_aside_c` to be
//   removed (after an exchange, that is the temporary's path). Cleanup removes what it can of
//   it: its files and its folders that hold the marker.
//
// Files are not synced one by one (a hundred thousand pages would take minutes on a disk): the
// commit syncs the file system once, before the swap, which is enough for all or nothing. A file
// the previous directory already holds with the same bytes is hard-linked from it: its data is
// on disk already, and removing the previous directory then only drops a name (freeing the
// blocks of a hundred thousand files takes seconds where the disk discards them).
#include "platform/host/directory_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/cleanup.h"
#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "platform/host/leftovers.h"
#include "platform/host/process_signals.h"

namespace platform {
namespace {

enum Stage { kWriting = 0, kSetAside = 1, kInPlace = 2 };

bool g_exchange_allowed = true;

std::string Errno(int err) {
  return std::strerror(err);
}

constexpr int kRemovalDepth = kMaxDirectoryDepth + 4;  // folders looked into when removing

// Runs on the fatal path and in signal handlers: system calls only.
void CleanUp(void* arg) {
  auto* out = static_cast<DirectoryOutput*>(arg);
  if (out->fd >= 0) ::close(out->fd);
  out->fd = -1;
  if (out->previous_fd >= 0) ::close(out->previous_fd);
  out->previous_fd = -1;
  switch (out->stage) {
    case kWriting:
      RemoveFolderOfOurs(out->temporary_c, nullptr, kRemovalDepth);
      break;
    case kSetAside:
      // Fails while the target is still there (the move had not happened): then the place
      // holder is empty and goes with rmdir.
      ::rename(out->set_aside_c, out->target_c);
      ::rmdir(out->set_aside_c);
      RemoveFolderOfOurs(out->temporary_c, nullptr, kRemovalDepth);
      break;
    case kInPlace:
      RemoveFolderOfOurs(out->set_aside_c, out->marker_c, kRemovalDepth);
      break;
  }
}

void CopyPath(char (&into)[kMaxDirectoryPath], const std::string& path) {
  std::memcpy(into, path.c_str(), path.size() + 1);
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == 0) return "/";
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string RealPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) == nullptr ? std::string() : std::string(buffer);
}

// The target as an absolute path without symbolic links: an existing target is resolved whole
// (a link to a folder means that folder), a new one through its parent.
std::string ResolveTarget(std::string target) {
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty()) Fatal("Bad file name", "no folder given for the output");
  struct stat st {};
  std::string resolved;
  if (::lstat(target.c_str(), &st) == 0) {
    resolved = RealPath(target);
    if (resolved.empty()) Fatal("Path/File access error", target + ": " + Errno(errno));
  } else if (errno == ENOENT) {
    const std::string base = BaseOf(target);
    if (base == "." || base == "..") Fatal("Bad file name", target + " is not a folder name");
    const std::string parent = RealPath(ParentOf(target));
    if (parent.empty())
      Fatal("Path/File access error",
            "cannot create " + target + ": the folder " + ParentOf(target) + " does not exist");
    resolved = (parent == "/" ? "" : parent) + "/" + base;
  } else {
    Fatal("Path/File access error", target + ": " + Errno(errno));
  }
  if (resolved == "/") Fatal("Bad file name", target + " is the root folder");
  if (resolved.size() + 32 >= kMaxDirectoryPath)
    Fatal("Bad file name", target + ": the path is too long");
  return resolved;
}

// Refuses an existing target that this program did not write (see the header).
void CheckReplaceable(const std::string& target, const std::string& marker) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return;  // a new folder
  if (!S_ISDIR(st.st_mode)) Fatal("Path/File access error", target + " exists and is not a folder");
  DIR* d = ::opendir(target.c_str());
  if (d == nullptr) Fatal("Path/File access error", target + ": " + Errno(errno));
  bool empty = true, marked = false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    empty = false;
    if (name == marker) marked = true;
  }
  ::closedir(d);
  if (!empty && !marked)
    Fatal("Path/File access error", target + " already holds files that this program did not " +
                                        "write (no " + marker + " in it): it is left as it is");
}

bool PlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() <= 255;
}

// A relative path of plain names in at most kMaxDirectoryDepth folders.
bool PlainPath(const std::string& path) {
  int folders = 0;
  for (size_t start = 0;; ++folders) {
    const size_t slash = path.find('/', start);
    if (!PlainName(std::string_view(path).substr(start, slash - start))) return false;
    if (slash == std::string::npos) return folders <= kMaxDirectoryDepth;
    start = slash + 1;
  }
}

[[noreturn]] void FatalForWrite(const std::string& name, int err) {
  if (err == ENOSPC || err == EDQUOT || err == EFBIG)
    Fatal("Disk full", "writing " + name + ": " + Errno(err));
  Fatal("Device I/O error", "writing " + name + ": " + Errno(err));
}

void SyncDirectory(const std::string& dir) {
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

// Moves the previous directory aside and the new one into its place, for file systems that
// cannot exchange two directories.
void SwapBySettingAside(DirectoryOutput& out) {
  const std::string parent = ParentOf(out.target);
  std::string aside = parent + "/." + BaseOf(out.target) + ".old-XXXXXX";
  CopyPath(out.set_aside_c, aside);
  // An empty place holder reserves the name; a folder moved onto an empty folder replaces it.
  if (::mkdtemp(out.set_aside_c) == nullptr)
    Fatal("Path/File access error", "cannot set " + out.target + " aside: " + Errno(errno));
  out.stage = kSetAside;
  if (::rename(out.target_c, out.set_aside_c) != 0) {
    const int err = errno;
    Fatal("Path/File access error", "cannot set " + out.target + " aside: " + Errno(err));
  }
  if (::rename(out.temporary_c, out.target_c) != 0) {
    const int err = errno;
    Fatal("Path/File access error", "cannot put the new " + out.target + " in place: " +
                                        Errno(err));  // the cleanup puts the previous one back
  }
  out.stage = kInPlace;
}

// True when the previous directory holds `name` as a regular file of exactly `bytes`.
bool PreviousHolds(const DirectoryOutput& out, const std::string& name, std::string_view bytes) {
  if (out.previous_fd < 0) return false;
  const int fd = ::openat(out.previous_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<size_t>(st.st_size) == bytes.size();
  char buffer[16384];
  for (size_t done = 0; same && done < bytes.size();) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    same = n > 0 && std::memcmp(buffer, bytes.data() + done, static_cast<size_t>(n)) == 0;
    done += n > 0 ? static_cast<size_t>(n) : 0;
  }
  ::close(fd);
  return same;
}

// Makes each folder of `name` that is not there yet, with an empty marker in it.
void MakeFoldersOf(DirectoryOutput& out, const std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    const std::string folder = name.substr(0, slash);
    if (out.folders.count(folder) != 0) continue;
    if (::mkdirat(out.fd, folder.c_str(), 0777) != 0) {
      if (errno == EEXIST) Fatal("Bad file name", folder + " is already a file, not a folder");
      FatalForWrite(out.target + "/" + folder, errno);
    }
    out.folders.insert(folder);
    const std::string marker = folder + "/" + out.marker;
    const int fd = ::openat(out.fd, marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) FatalForWrite(out.target + "/" + marker, errno);
    if (TheFileCalls().close(fd) != 0) FatalForWrite(out.target + "/" + marker, errno);
  }
}

}  // namespace

void SetDirectoryExchangeForTest(bool allowed) {
  g_exchange_allowed = allowed;
}

void CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker) {
  if (!PlainName(marker) || marker.size() >= kMaxMarkerName)
    Fatal("Bad file name", "\"" + marker + "\" cannot mark a folder");
  out.target = ResolveTarget(target);
  CheckReplaceable(out.target, marker);
  out.marker = marker;
  out.folders.clear();
  std::memcpy(out.marker_c, marker.c_str(), marker.size() + 1);
  CopyPath(out.target_c, out.target);
  RemoveLeftoverDirectories(ParentOf(out.target), BaseOf(out.target), out.marker_c);
  out.temporary = ParentOf(out.target) + "/." + BaseOf(out.target) + ".XXXXXX";
  CopyPath(out.temporary_c, out.temporary);
  out.stage = kWriting;
  bool made = false;
  int err = 0;
  {
    // Made and registered as one step: a signal in between would leave the folder behind.
    const InterruptingSignalsHeld held;
    made = ::mkdtemp(out.temporary_c) != nullptr;
    err = errno;
    if (made) out.cleanup_slot = AddCleanup(CleanUp, &out);
  }
  if (!made)
    Fatal("Path/File access error",
          "cannot create the new " + out.target + " beside it: " + Errno(err));
  out.temporary = out.temporary_c;
  // mkdtemp makes the folder private; the finished site gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(out.temporary_c, 0777 & ~mask);
  out.fd = ::open(out.temporary_c, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (out.fd < 0) Fatal("Path/File access error", out.temporary + ": " + Errno(errno));
  HoldAsInUse(out.fd);  // until it takes the target's place
  out.previous_fd = ::open(out.target_c, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes) {
  if (!PlainPath(name)) Fatal("Bad file name", "\"" + name + "\" is not a plain file name");
  MakeFoldersOf(out, name);
  // Where linking is refused (another file system, a file of another user, too many links), the
  // file is written.
  if (PreviousHolds(out, name, bytes) &&
      ::linkat(out.previous_fd, name.c_str(), out.fd, name.c_str(), 0) == 0)
    return;
  const std::string shown = out.target + "/" + name;
  const int fd =
      ::openat(out.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) Fatal("Bad file name", name + " is written twice");
  if (fd < 0) Fatal("Path/File access error", "cannot create " + shown + ": " + Errno(errno));
  FileCalls& calls = TheFileCalls();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n == 0 ? ENOSPC : errno;
      ::close(fd);
      FatalForWrite(shown, err);
    }
    done += static_cast<size_t>(n);
  }
  if (calls.close(fd) != 0) FatalForWrite(shown, errno);
}

std::string CommitDirectoryOutput(DirectoryOutput& out) {
  if (TheFileCalls().syncfs(out.fd) != 0) FatalForWrite(out.target, errno);
  ::close(out.fd);
  out.fd = -1;
  if (out.previous_fd >= 0) ::close(out.previous_fd);
  out.previous_fd = -1;

  struct stat st {};
  if (::lstat(out.target_c, &st) != 0) {
    if (::rename(out.temporary_c, out.target_c) != 0)
      Fatal("Path/File access error", "cannot create " + out.target + ": " + Errno(errno));
    out.stage = kInPlace;
    out.set_aside_c[0] = 0;
  } else if (g_exchange_allowed &&
             ::renameat2(AT_FDCWD, out.temporary_c, AT_FDCWD, out.target_c, RENAME_EXCHANGE) == 0) {
    std::memcpy(out.set_aside_c, out.temporary_c, sizeof out.set_aside_c);
    out.stage = kInPlace;
  } else if (!g_exchange_allowed || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ||
             errno == EXDEV) {
    SwapBySettingAside(out);
  } else {
    Fatal("Path/File access error", "cannot replace " + out.target + ": " + Errno(errno));
  }
  // Make the new name durable; a failure here loses nothing already written.
  SyncDirectory(ParentOf(out.target));

  std::string left;
  if (out.set_aside_c[0] != 0 && !RemoveFolderOfOurs(out.set_aside_c, out.marker_c, kRemovalDepth))
    left = out.set_aside_c;
  RemoveCleanup(out.cleanup_slot);
  out.cleanup_slot = -1;
  return left;
}

void DiscardDirectoryOutput(DirectoryOutput& out) {
  if (out.cleanup_slot < 0) return;
  CleanUp(&out);
  RemoveCleanup(out.cleanup_slot);
  out.cleanup_slot = -1;
}

}  // namespace platform
