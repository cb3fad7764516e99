#include "platform/host/output_set.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/host/cleanup.h"
#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "platform/host/leftovers.h"
#include "platform/host/process_signals.h"

namespace platform {
namespace {

bool Fail(OutputError* error, const char* operation, const std::string& file, int code) {
  if (error != nullptr) *error = OutputError{operation, file, code};
  return false;
}

// Runs on the fatal path and in signal handlers: close and unlink only. The slots are never
// resized while the cleanup is registered, so reading them here is safe.
void RemoveTemporaries(void* arg) {
  auto* set = static_cast<OutputSet*>(arg);
  for (OutputSlot& slot : set->slots) {
    if (slot.fd >= 0) ::close(slot.fd);
    slot.fd = -1;
    if (slot.created) ::unlink(slot.temporary.c_str());
    slot.created = false;
  }
}

void ForgetSet(OutputSet& set) {
  RemoveCleanup(set.cleanup_slot);
  set.cleanup_slot = -1;
  set.slots.clear();
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

void SyncDirectory(const std::string& path) {
  const int dfd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

// Puts back the targets of slots [0, placed): the previous file where there was one, else no
// file at all.
void PutBack(OutputSet& set, size_t placed) {
  for (size_t i = 0; i < placed; ++i) {
    OutputSlot& slot = set.slots[i];
    if (!slot.backup.empty()) {
      ::rename(slot.backup.c_str(), slot.target.c_str());
      slot.backup.clear();
    } else {
      ::unlink(slot.target.c_str());
    }
  }
}

void RemoveBackups(OutputSet& set) {
  for (OutputSlot& slot : set.slots) {
    if (!slot.backup.empty()) ::unlink(slot.backup.c_str());
    slot.backup.clear();
  }
}

}  // namespace

bool BeginOutputSet(OutputSet& set, const std::string& dir, const std::vector<std::string>& names,
                    OutputError* error) {
  DiscardOutputSet(set);
  const std::string prefix = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
  struct stat st {};
  if (!dir.empty()) {
    if (::stat(dir.c_str(), &st) != 0) return Fail(error, "create", dir, errno);
    if (!S_ISDIR(st.st_mode)) return Fail(error, "create", dir, ENOTDIR);
  }
  set.slots.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string existing = ResolveFileName(prefix + names[i]);
    set.slots[i].target = existing.empty() ? prefix + names[i] : existing;
    if (!existing.empty() && ::stat(existing.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      const std::string target = set.slots[i].target;
      set.slots.clear();
      return Fail(error, "create", target, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
  }
  // The temporary names are templates until mkostemp fills them in place; the cleanup is
  // registered only once every slot holds its final strings, so it never sees one change.
  for (OutputSlot& slot : set.slots) {
    const size_t slash = slot.target.rfind('/');
    const std::string base =
        slash == std::string::npos ? slot.target : slot.target.substr(slash + 1);
    RemoveLeftoverFiles(prefix, base);
    slot.temporary = prefix + "." + base + ".XXXXXX";
  }
  set.cleanup_slot = AddCleanup(RemoveTemporaries, &set);
  // A signal between a file's creation and its mark would leave the file behind.
  const InterruptingSignalsHeld held;
  for (OutputSlot& slot : set.slots) {
    const int fd = ::mkostemp(slot.temporary.data(), O_CLOEXEC);
    if (fd < 0) {
      const OutputError failed{"create", slot.target, errno};
      DiscardOutputSet(set);
      return Fail(error, failed.operation.c_str(), failed.file, failed.code);
    }
    slot.fd = fd;
    slot.created = true;
    HoldAsInUse(fd);  // until the set is in place
    TakePermissionsOf(fd, slot.target);
  }
  return true;
}

bool WriteOutput(OutputSet& set, size_t index, std::string_view bytes, OutputError* error) {
  OutputSlot& slot = set.slots.at(index);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = TheFileCalls().write(slot.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, "write", slot.target, errno);
    if (n == 0) return Fail(error, "write", slot.target, ENOSPC);
    done += static_cast<size_t>(n);
  }
  return true;
}

bool CommitOutputSet(OutputSet& set, OutputError* error) {
  for (OutputSlot& slot : set.slots) {
    if (TheFileCalls().fsync(slot.fd) != 0) {
      const OutputError failed{"sync", slot.target, errno};
      DiscardOutputSet(set);
      return Fail(error, failed.operation.c_str(), failed.file, failed.code);
    }
    const int fd = slot.fd;
    slot.fd = -1;
    if (TheFileCalls().close(fd) != 0) {
      const OutputError failed{"close", slot.target, errno};
      DiscardOutputSet(set);
      return Fail(error, failed.operation.c_str(), failed.file, failed.code);
    }
  }
  const InterruptingSignalsHeld held;
  // A second name for each previous target, so that a failure part-way can put it back. A file
  // system without hard links gets no second name: that target cannot be put back.
  for (OutputSlot& slot : set.slots) {
    std::string backup = slot.temporary + "~";
    if (::link(slot.target.c_str(), backup.c_str()) == 0) slot.backup = backup;
  }
  for (size_t i = 0; i < set.slots.size(); ++i) {
    OutputSlot& slot = set.slots[i];
    if (TheFileCalls().rename(slot.temporary.c_str(), slot.target.c_str()) != 0) {
      const OutputError failed{"replace", slot.target, errno};
      PutBack(set, i);
      RemoveBackups(set);
      DiscardOutputSet(set);
      return Fail(error, failed.operation.c_str(), failed.file, failed.code);
    }
    slot.created = false;  // in place: nothing of this slot is left to remove
  }
  RemoveBackups(set);
  const std::string first = set.slots.empty() ? "." : set.slots.front().target;
  ForgetSet(set);
  // Makes the renames durable; a failure here loses nothing already written.
  SyncDirectory(first);
  return true;
}

void DiscardOutputSet(OutputSet& set) {
  if (set.cleanup_slot < 0 && set.slots.empty()) return;
  RemoveTemporaries(&set);
  ForgetSet(set);
}

}  // namespace platform
