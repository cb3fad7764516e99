// A directory written beside its target and swapped in when complete.
//
// Stages, as the signal-safe cleanup sees them (`stage` is set before the step it announces, so
// that a signal between the step and the next assignment still finds a way back):
// - kWriting: the new directory is at `temporary_c`, holding the files of `names`. Cleanup
//   removes it. After an exchange (below) the same path holds the previous directory, which the
//   cleanup then removes in the same way: the new one is already in place.
// - kSetAside: only where directories cannot be exchanged: the previous directory is being
//   moved (or was moved) to `set_aside_c`. Cleanup moves it back to the target if the target is
//   free, and removes the new directory.
// - kInPlace: the new directory is the target; the previous one waits at `set_aside_c` to be
//   removed. Cleanup removes what it can of it.
#include "platform/host/directory_output.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Removes the files of `names` from `dir`, then `dir` itself (which fails, harmlessly, when
// something else is still in it). Async-signal-safe.
void RemoveNamedFiles(const DirectoryOutput& out, const char* dir) {
  const int dfd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    for (int i = 0; i < out.name_count; ++i) ::unlinkat(dfd, out.names[i], 0);
    ::close(dfd);
  }
  ::rmdir(dir);
}

// Runs on the fatal path and in signal handlers: system calls only.
void CleanUp(void* arg) {
  auto* out = static_cast<DirectoryOutput*>(arg);
  if (out->fd >= 0) ::close(out->fd);
  out->fd = -1;
  switch (out->stage) {
    case kWriting:
      RemoveNamedFiles(*out, out->temporary_c);
      break;
    case kSetAside:
      // Fails while the target is still there (the move had not happened): then the place
      // holder is empty and goes with rmdir.
      ::rename(out->set_aside_c, out->target_c);
      ::rmdir(out->set_aside_c);
      RemoveNamedFiles(*out, out->temporary_c);
      break;
    case kInPlace:
      RemoveNamedFiles(*out, out->set_aside_c);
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

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() < kMaxDirectoryFileName;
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

// Removes the previous directory, now at set_aside_c. True when it is gone; false when it held
// more than plain files and was left.
bool RemovePrevious(const char* dir) {
  DIR* d = ::opendir(dir);
  if (d == nullptr) return errno == ENOENT;
  const int dfd = ::dirfd(d);
  bool left_something = false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
      if (::unlinkat(dfd, e->d_name, 0) != 0) left_something = true;
    } else {
      left_something = true;
    }
  }
  ::closedir(d);
  return !left_something && ::rmdir(dir) == 0;
}

}  // namespace

void SetDirectoryExchangeForTest(bool allowed) {
  g_exchange_allowed = allowed;
}

void CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker) {
  out.target = ResolveTarget(target);
  CheckReplaceable(out.target, marker);
  CopyPath(out.target_c, out.target);
  RemoveLeftoverDirectories(ParentOf(out.target), BaseOf(out.target));
  out.temporary = ParentOf(out.target) + "/." + BaseOf(out.target) + ".XXXXXX";
  CopyPath(out.temporary_c, out.temporary);
  out.name_count = 0;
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
}

void WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes) {
  if (!PlainName(name)) Fatal("Bad file name", "\"" + name + "\" is not a plain file name");
  for (int i = 0; i < out.name_count; ++i)
    if (name == out.names[i]) Fatal("Bad file name", name + " is written twice");
  if (out.name_count >= kMaxDirectoryFiles)
    Fatal("Too many files", out.target + ": more than " + std::to_string(kMaxDirectoryFiles));
  // The name is known to the cleanup before the file exists.
  std::memcpy(out.names[out.name_count], name.c_str(), name.size() + 1);
  out.name_count = out.name_count + 1;

  const std::string shown = out.target + "/" + name;
  const int fd = ::openat(out.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
  if (calls.fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    FatalForWrite(shown, err);
  }
  if (calls.close(fd) != 0) FatalForWrite(shown, errno);
}

std::string CommitDirectoryOutput(DirectoryOutput& out) {
  if (TheFileCalls().fsync(out.fd) != 0) FatalForWrite(out.target, errno);
  ::close(out.fd);
  out.fd = -1;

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
  if (out.set_aside_c[0] != 0 && !RemovePrevious(out.set_aside_c)) left = out.set_aside_c;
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
