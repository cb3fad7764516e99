// A directory written beside its target and swapped in when complete.
//
// Stages, as the signal-safe cleanup sees them (`stage` is set before the step it announces, so
// that a signal between the step and the next assignment still finds a way back):
// - kWriting: the new directory is at `temporary_c`; everything in it is ours. Cleanup removes
//   it whole.
// - kSetAside: only where directories cannot be exchanged: the record is in place and the
//   previous directory is being moved (or was moved) to `set_aside_c`. Cleanup moves it back to
//   the target if the target is free, removes the new directory, then the record. (The commit
//   holds the interrupting signals back meanwhile, so only the fatal path of a failure in
//   between could find this stage; a kill is the record's business.)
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
#include <mutex>
#include <string>

#include "platform/host/cleanup.h"
#include "platform/host/directory_swap.h"
#include "platform/host/file_calls.h"
#include "platform/host/leftovers.h"
#include "platform/host/process_signals.h"
#include "platform/host/record_file.h"
#include "platform/host/removal_check.h"

namespace platform {
namespace {

enum Stage { kWriting = 0, kSetAside = 1, kInPlace = 2 };

bool g_exchange_allowed = true;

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
      ::unlink(out->record_c);
      break;
    case kInPlace:
      RemoveFolderOfOurs(out->set_aside_c, out->marker_c, kRemovalDepth);
      break;
  }
}

bool Fail(DirectoryError* error, DirectoryProblem problem, const std::string& path, int code,
          const std::string& folder = "") {
  if (error != nullptr) *error = {problem, path, folder, code};
  return false;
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

std::string InFolder(const std::string& parent, const std::string& name) {
  return parent == "/" ? "/" + name : parent + "/" + name;
}

// The target as an absolute path without symbolic links, in *resolved: an existing target is
// resolved whole (a link to a folder means that folder), a new one through its parent.
bool ResolveTarget(std::string target, std::string* resolved, DirectoryError* error) {
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty()) return Fail(error, DirectoryProblem::kNoName, target, 0);
  struct stat st {};
  char buffer[PATH_MAX];
  if (::lstat(target.c_str(), &st) == 0) {
    if (::realpath(target.c_str(), buffer) == nullptr)
      return Fail(error, DirectoryProblem::kCannotRead, target, errno);
    *resolved = buffer;
  } else if (errno == ENOENT) {
    const std::string base = BaseOf(target);
    if (base == "." || base == "..") return Fail(error, DirectoryProblem::kNoName, target, 0);
    if (::realpath(ParentOf(target).c_str(), buffer) == nullptr)
      return Fail(error, DirectoryProblem::kNoParent, ParentOf(target), errno);
    *resolved = InFolder(buffer, base);
  } else {
    return Fail(error, DirectoryProblem::kCannotRead, target, errno);
  }
  if (*resolved == "/") return Fail(error, DirectoryProblem::kRootFolder, target, 0);
  if (resolved->size() + 32 >= kMaxDirectoryPath)
    return Fail(error, DirectoryProblem::kPathTooLong, target, ENAMETOOLONG);
  return true;
}

// Refuses an existing target that this program did not write, or that could not be removed
// whole once replaced (see the header).
bool CheckReplaceable(const std::string& target, const std::string& marker, DirectoryError* error) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // a new folder
    return Fail(error, DirectoryProblem::kCannotRead, target, errno);
  }
  if (!S_ISDIR(st.st_mode)) return Fail(error, DirectoryProblem::kNotAFolder, target, ENOTDIR);
  DIR* d = ::opendir(target.c_str());
  if (d == nullptr) return Fail(error, DirectoryProblem::kCannotRead, target, errno);
  bool empty = true, marked = false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    empty = false;
    if (name == marker) marked = true;
  }
  ::closedir(d);
  if (!marked && !empty) return Fail(error, DirectoryProblem::kNotOurs, target, 0);
  return CanRemoveWhole(target, marker, kRemovalDepth, error);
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

// Moves the previous directory aside and the new one into its place, for file systems that
// cannot exchange two directories, under the swap's record (directory_swap.h).
bool SwapBySettingAside(DirectoryOutput& out, DirectoryError* error) {
  const std::string parent = ParentOf(out.target);
  // An empty place holder reserves the name; a folder moved onto an empty folder replaces it.
  // It is a temporary name of the target's, so that whatever a kill leaves there goes as a
  // leftover once the record is dealt with.
  CopyPath(out.set_aside_c, InFolder(parent, "." + BaseOf(out.target) + ".XXXXXX"));
  if (::mkdtemp(out.set_aside_c) == nullptr)
    return Fail(error, DirectoryProblem::kCannotReplace, out.target, errno);
  int code = 0;
  if (!WriteSwapRecord(out.record_c, out.temporary_c, out.target_c, out.set_aside_c, &code)) {
    ::rmdir(out.set_aside_c);
    return Fail(error, DirectoryProblem::kCannotReplace, out.target, code);
  }
  out.stage = kSetAside;
  if (TheFileCalls().rename(out.target_c, out.set_aside_c) != 0) {
    code = errno;
    ::rmdir(out.set_aside_c);
    ::unlink(out.record_c);
    out.stage = kWriting;
    return Fail(error, DirectoryProblem::kCannotReplace, out.target, code);
  }
  if (TheFileCalls().rename(out.temporary_c, out.target_c) != 0) {
    code = errno;
    ::rename(out.set_aside_c, out.target_c);  // the previous one back
    ::unlink(out.record_c);
    out.stage = kWriting;
    return Fail(error, DirectoryProblem::kCannotReplace, out.target, code);
  }
  out.stage = kInPlace;
  // Both names durable before the record goes.
  SyncFolder(parent);
  ::unlink(out.record_c);
  return true;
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
bool MakeFoldersOf(DirectoryOutput& out, const std::string& name, DirectoryError* error) {
  // Files may be written from several threads: the folders are made one at a time.
  const std::lock_guard<std::mutex> hold(out.folders_mutex);
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    const std::string folder = name.substr(0, slash);
    if (out.folders.count(folder) != 0) continue;
    if (::mkdirat(out.fd, folder.c_str(), 0777) != 0) {
      if (errno == EEXIST) return Fail(error, DirectoryProblem::kBadFileName, folder, EEXIST);
      return Fail(error, DirectoryProblem::kCannotCreate, out.target + "/" + folder, errno);
    }
    out.folders.insert(folder);
    const std::string marker = folder + "/" + out.marker;
    const int fd = ::openat(out.fd, marker.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
      return Fail(error, DirectoryProblem::kCannotCreate, out.target + "/" + marker, errno);
    if (TheFileCalls().close(fd) != 0)
      return Fail(error, DirectoryProblem::kCannotWrite, out.target + "/" + marker, errno);
  }
  return true;
}

// Makes the new directory beside the target, known to the cleanup.
bool MakeTemporary(DirectoryOutput& out, DirectoryError* error) {
  out.temporary = InFolder(ParentOf(out.target), "." + BaseOf(out.target) + ".XXXXXX");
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
  if (!made) return Fail(error, DirectoryProblem::kCannotCreate, ParentOf(out.target), err);
  out.temporary = out.temporary_c;
  // mkdtemp makes the folder private; the finished site gets the usual permissions.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(out.temporary_c, 0777 & ~mask);
  out.fd = ::open(out.temporary_c, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (out.fd < 0) return Fail(error, DirectoryProblem::kCannotCreate, out.target, errno);
  HoldAsInUse(out.fd);  // until it takes the target's place
  out.previous_fd = ::open(out.target_c, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return true;
}

// Resolves the target and takes the lock of the folder that holds it, then finishes or clears
// what a killed writer left there.
bool TakeFolder(DirectoryOutput& out, const std::string& target, const std::string& marker,
                DirectoryError* error) {
  DiscardDirectoryOutput(out);
  if (!PlainName(marker) || marker.size() >= kMaxMarkerName)
    return Fail(error, DirectoryProblem::kBadFileName, marker, EINVAL);
  out.target.clear();
  if (!ResolveTarget(target, &out.target, error)) return false;
  out.marker = marker;
  out.folders.clear();
  std::memcpy(out.marker_c, marker.c_str(), marker.size() + 1);
  CopyPath(out.target_c, out.target);
  const std::string parent = ParentOf(out.target), base = BaseOf(out.target);
  CopyPath(out.record_c, SwapRecordPath(parent, base));
  out.set_aside_c[0] = 0;
  int lock_error = 0;
  if (!LockFolder(out.lock, parent, LockKind::kExclusive, out.waiting, out.waiting_context,
                  &lock_error))
    return Fail(error, DirectoryProblem::kCannotRead, parent, lock_error);
  // From here on no other writer is at work beside the target: what a killed one left is
  // finished or cleared before the target is judged.
  if (!FinishInterruptedSwap(parent, base, error)) return false;
  RemoveLeftoverFiles(parent, BaseOf(out.record_c).substr(1));
  RemoveLeftoverDirectories(parent, base, out.marker_c);
  return true;
}

void Forget(DirectoryOutput& out) {
  RemoveCleanup(out.cleanup_slot);
  out.cleanup_slot = -1;
  UnlockFolder(out.lock);
}

}  // namespace

void SetDirectoryExchangeForTest(bool allowed) {
  g_exchange_allowed = allowed;
}

bool FinishKilledDirectoryOutput(DirectoryOutput& out, const std::string& target,
                                 const std::string& marker, DirectoryError* error) {
  const bool taken = TakeFolder(out, target, marker, error);
  UnlockFolder(out.lock);
  return taken;
}

bool CreateDirectoryOutput(DirectoryOutput& out, const std::string& target,
                           const std::string& marker, DirectoryError* error) {
  const bool ready = TakeFolder(out, target, marker, error) &&
                     CheckReplaceable(out.target, marker, error) && MakeTemporary(out, error);
  if (!ready) DiscardDirectoryOutput(out);
  return ready;
}

bool WriteDirectoryFile(DirectoryOutput& out, const std::string& name, std::string_view bytes,
                        DirectoryError* error) {
  if (!PlainPath(name)) return Fail(error, DirectoryProblem::kBadFileName, name, EINVAL);
  if (!MakeFoldersOf(out, name, error)) return false;
  // Where linking is refused (another file system, a file of another user, too many links), the
  // file is written.
  if (PreviousHolds(out, name, bytes) &&
      ::linkat(out.previous_fd, name.c_str(), out.fd, name.c_str(), 0) == 0)
    return true;
  const std::string shown = out.target + "/" + name;
  const int fd =
      ::openat(out.fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return Fail(error, DirectoryProblem::kBadFileName, name, EEXIST);
  if (fd < 0) return Fail(error, DirectoryProblem::kCannotCreate, shown, errno);
  FileCalls& calls = TheFileCalls();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = calls.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n == 0 ? ENOSPC : errno;
      ::close(fd);
      return Fail(error, DirectoryProblem::kCannotWrite, shown, err);
    }
    done += static_cast<size_t>(n);
  }
  // The commit's one sync then finds most of the bytes on their way to the disk already.
  if (out.start_writeback) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  if (calls.close(fd) != 0) return Fail(error, DirectoryProblem::kCannotWrite, shown, errno);
  return true;
}

bool CommitDirectoryOutput(DirectoryOutput& out, DirectoryError* error, DirectoryError* left) {
  if (left != nullptr) *left = {};
  if (TheFileCalls().syncfs(out.fd) != 0)
    return Fail(error, DirectoryProblem::kCannotSync, out.target, errno);
  ::close(out.fd);
  out.fd = -1;
  if (out.previous_fd >= 0) ::close(out.previous_fd);
  out.previous_fd = -1;

  {
    const InterruptingSignalsHeld held;  // only a kill can come between the renames
    struct stat st {};
    if (::lstat(out.target_c, &st) != 0) {
      if (TheFileCalls().rename(out.temporary_c, out.target_c) != 0)
        return Fail(error, DirectoryProblem::kCannotReplace, out.target, errno);
      out.set_aside_c[0] = 0;
      out.stage = kInPlace;
    } else if (g_exchange_allowed && ::renameat2(AT_FDCWD, out.temporary_c, AT_FDCWD, out.target_c,
                                                 RENAME_EXCHANGE) == 0) {
      std::memcpy(out.set_aside_c, out.temporary_c, sizeof out.set_aside_c);
      out.stage = kInPlace;
    } else if (!g_exchange_allowed || errno == EINVAL || errno == ENOSYS || errno == ENOTSUP ||
               errno == EXDEV) {
      if (!SwapBySettingAside(out, error)) return false;
    } else {
      return Fail(error, DirectoryProblem::kCannotReplace, out.target, errno);
    }
  }
  // Make the new name durable; a failure here loses nothing already written.
  SyncFolder(ParentOf(out.target));

  RemovalFailure failure;
  if (out.set_aside_c[0] != 0 &&
      !RemoveFolderOfOurs(out.set_aside_c, out.marker_c, kRemovalDepth, &failure) &&
      left != nullptr) {
    const std::string entry = failure.entry[0] == 0
                                  ? std::string(out.set_aside_c)
                                  : std::string(out.set_aside_c) + "/" + failure.entry;
    *left = {failure.code == 0 ? DirectoryProblem::kForeignEntry : DirectoryProblem::kCannotRemove,
             entry, out.set_aside_c, failure.code};
  }
  Forget(out);
  return true;
}

void DiscardDirectoryOutput(DirectoryOutput& out) {
  if (out.cleanup_slot >= 0) CleanUp(&out);
  Forget(out);
}

}  // namespace platform
