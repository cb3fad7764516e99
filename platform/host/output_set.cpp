// The output set's record and commit (see output_set.h).
//
// Stages, as the cleanup sees them (`stage` is set once the step it announces is safe to undo
// or to finish):
// - kStarting: only the record's first temporary may exist; cleanup removes it.
// - kWriting: the record says "writing"; the temporaries it names may exist. Cleanup removes
//   them, their second names and the record.
// - kForward: the record says "forward": every new file is complete. Cleanup finishes the
//   renames, then removes the second names and the record.
// - kBackward: a rename failed and the record says (or was to say) "backward". Cleanup puts the
//   previous targets back, removes what is left of the new files, then the record.
#include "platform/host/output_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/cleanup.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "platform/host/leftovers.h"
#include "platform/host/process_signals.h"
#include "platform/host/record_file.h"

namespace platform {
namespace {

enum Stage { kStarting = 0, kWriting = 1, kForward = 2, kBackward = 3 };

enum class Direction { kWriting, kForward, kBackward };

constexpr char kRecordMagic[] = "gedcom-output-set 1\n";
constexpr char kRecordSuffix[] = ".commit";

bool Fail(OutputError* error, const char* operation, const std::string& file, int code) {
  if (error != nullptr) *error = OutputError{operation, file, code};
  return false;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Puts every new file in place; the index of the first that cannot be, or -1. Async-signal-safe
// with the plain system call.
long RenameForward(std::vector<OutputSlot>& slots, int (*rename_call)(const char*, const char*)) {
  for (size_t i = 0; i < slots.size(); ++i) {
    OutputSlot& slot = slots[i];
    if (!slot.created) continue;  // in place already
    if (rename_call(slot.temporary.c_str(), slot.target.c_str()) != 0) return static_cast<long>(i);
    slot.created = false;
  }
  return -1;
}

// Puts the previous targets back and removes the new files. Async-signal-safe.
void RenameBackward(std::vector<OutputSlot>& slots) {
  for (OutputSlot& slot : slots) {
    // A target still in place is the same file as its second name: then rename does nothing
    // and the second name goes with the others (RemoveBackups).
    if (slot.previous == Previous::kBackedUp)
      ::rename(slot.backup.c_str(), slot.target.c_str());
    else if (slot.previous == Previous::kNone && !slot.created)
      ::unlink(slot.target.c_str());  // the new file, already in place
    if (slot.created) ::unlink(slot.temporary.c_str());
    slot.created = false;
  }
}

// Removes every temporary (a name that is not there any more is passed over). Async-signal-safe.
void RemoveTemporaries(std::vector<OutputSlot>& slots) {
  for (OutputSlot& slot : slots) {
    ::unlink(slot.temporary.c_str());
    slot.created = false;
  }
}

// Async-signal-safe.
void RemoveBackups(std::vector<OutputSlot>& slots) {
  for (OutputSlot& slot : slots) {
    if (!slot.backup.empty()) ::unlink(slot.backup.c_str());
  }
}

// Runs on the fatal path and in signal handlers: system calls only. The slots are never
// resized while the cleanup is registered, so reading them here is safe.
void CleanUp(void* arg) {
  auto* set = static_cast<OutputSet*>(arg);
  for (OutputSlot& slot : set->slots) {
    if (slot.fd >= 0) ::close(slot.fd);
    slot.fd = -1;
  }
  switch (set->stage) {
    case kStarting:
      ::unlink(set->record_temporary.c_str());
      break;
    case kWriting:
      RemoveTemporaries(set->slots);
      RemoveBackups(set->slots);
      ::unlink(set->record.c_str());
      break;
    case kForward:
      RenameForward(set->slots, ::rename);
      RemoveBackups(set->slots);
      ::unlink(set->record.c_str());
      break;
    case kBackward:
      RenameBackward(set->slots);
      RemoveBackups(set->slots);
      ::unlink(set->record.c_str());
      break;
  }
}

std::string PrefixOf(const std::string& dir) {
  return dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
}

std::string BaseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SyncDirectory(const std::string& prefix) {
  const int dfd = ::open(prefix.empty() ? "." : prefix.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    TheFileCalls().fsync(dfd);
    ::close(dfd);
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = TheFileCalls().write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The record's text: the magic line, the direction, then for each slot its temporary, target
// and second name (plain names of the folder, "" for none) and what stood under the target,
// each ended by a zero byte.
std::string RecordText(const std::vector<OutputSlot>& slots, Direction direction) {
  std::string text = kRecordMagic;
  text += direction == Direction::kWriting   ? "writing\n"
          : direction == Direction::kForward ? "forward\n"
                                             : "backward\n";
  for (const OutputSlot& slot : slots) {
    for (const std::string* path : {&slot.temporary, &slot.target, &slot.backup}) {
      text += BaseOf(*path);
      text.push_back('\0');
    }
    text.push_back(static_cast<char>(slot.previous));
    text.push_back('\0');
  }
  return text;
}

bool PlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The slots a record names, checked: each a target of the folder with a temporary of its own
// and, where there is one, the temporary's second name. False for anything else.
bool ParseRecord(const std::string& prefix, const std::string& text, Direction* direction,
                 std::vector<OutputSlot>* slots) {
  const std::string magic = kRecordMagic;
  if (text.compare(0, magic.size(), magic) != 0) return false;
  size_t pos = magic.size();
  const size_t eol = text.find('\n', pos);
  if (eol == std::string::npos) return false;
  const std::string word = text.substr(pos, eol - pos);
  if (word == "writing")
    *direction = Direction::kWriting;
  else if (word == "forward")
    *direction = Direction::kForward;
  else if (word == "backward")
    *direction = Direction::kBackward;
  else
    return false;
  pos = eol + 1;
  auto field = [&](std::string* into) {
    const size_t end = text.find('\0', pos);
    if (end == std::string::npos) return false;
    *into = text.substr(pos, end - pos);
    pos = end + 1;
    return true;
  };
  slots->clear();
  while (pos < text.size()) {
    std::string temporary, target, backup, previous;
    if (!field(&temporary) || !field(&target) || !field(&backup) || !field(&previous)) return false;
    if (!PlainName(target) || !IsTemporaryNameOf(temporary.c_str(), target)) return false;
    if (!backup.empty() && backup != temporary + "~") return false;
    if (previous.size() != 1 || (previous[0] != 'n' && previous[0] != 'b' && previous[0] != 'k'))
      return false;
    OutputSlot slot;
    slot.temporary = prefix + temporary;
    slot.target = prefix + target;
    slot.backup = backup.empty() ? "" : prefix + backup;
    slot.previous = static_cast<Previous>(previous[0]);
    struct stat st {};
    slot.created = ::lstat(slot.temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    slots->push_back(slot);
  }
  return !slots->empty();
}

bool IsRecordName(const char* entry) {
  const size_t n = std::strlen(entry), suffix = sizeof kRecordSuffix - 1;
  return n > suffix + 1 && entry[0] == '.' && std::strcmp(entry + n - suffix, kRecordSuffix) == 0;
}

// The name that a record's temporary is a temporary name of (".GEDCOM.INX.commit.Ab12Cd" gives
// "GEDCOM.INX.commit"), or "".
std::string RecordOfTemporary(const char* entry) {
  const std::string name = entry;
  const size_t suffix = sizeof kRecordSuffix - 1;
  if (name.size() < suffix + 9 || name[0] != '.') return "";
  const std::string base = name.substr(1, name.size() - 8);
  if (base.size() <= suffix || base.compare(base.size() - suffix, suffix, kRecordSuffix) != 0)
    return "";
  return IsTemporaryNameOf(entry, base) ? base : "";
}

// Syncs a temporary written through its name.
int SyncByName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return -1;
  const int result = TheFileCalls().fsync(fd);
  const int err = errno;
  ::close(fd);
  errno = err;
  return result;
}

// Every temporary on disk and closed.
bool SyncTemporaries(OutputSet& set, OutputError* error) {
  for (OutputSlot& slot : set.slots) {
    if (slot.fd < 0) {
      if (SyncByName(slot.temporary) != 0) return Fail(error, "sync", slot.target, errno);
      continue;
    }
    if (TheFileCalls().fsync(slot.fd) != 0) return Fail(error, "sync", slot.target, errno);
    const int fd = slot.fd;
    slot.fd = -1;
    if (TheFileCalls().close(fd) != 0) return Fail(error, "close", slot.target, errno);
  }
  return true;
}

void ForgetSet(OutputSet& set) {
  RemoveCleanup(set.cleanup_slot);
  set.cleanup_slot = -1;
  set.slots.clear();
  set.stage = kStarting;
  UnlockFolder(set.lock);
}

}  // namespace

bool CompleteInterruptedCommits(const std::string& dir, OutputError* error) {
  const std::string prefix = PrefixOf(dir);
  std::vector<std::string> records, record_temporaries;
  if (DIR* d = ::opendir(prefix.empty() ? "." : prefix.c_str())) {
    while (const dirent* e = ::readdir(d)) {
      if (IsRecordName(e->d_name)) records.push_back(e->d_name);
      const std::string base = RecordOfTemporary(e->d_name);
      if (!base.empty()) record_temporaries.push_back(base);
    }
    ::closedir(d);
  }
  for (const std::string& base : record_temporaries) RemoveLeftoverFiles(prefix, base);
  for (const std::string& name : records) {
    const std::string record = prefix + name;
    std::string text;
    Direction direction = Direction::kWriting;
    std::vector<OutputSlot> slots;
    if (!ReadRecordFile(record, &text) || !ParseRecord(prefix, text, &direction, &slots)) continue;
    if (direction == Direction::kForward) {
      const long failed = RenameForward(slots, TheFileCalls().rename);
      if (failed >= 0)
        return Fail(error, "replace", slots[static_cast<size_t>(failed)].target, errno);
    } else if (direction == Direction::kBackward) {
      RenameBackward(slots);
    } else {
      // Killed while writing: the second names, if it had begun to make them, go too.
      for (OutputSlot& slot : slots) slot.backup = slot.temporary + "~";
      RemoveTemporaries(slots);
    }
    RemoveBackups(slots);
    SyncDirectory(prefix);
    ::unlink(record.c_str());
    SyncDirectory(prefix);
  }
  return true;
}

bool BeginOutputSet(OutputSet& set, const std::string& dir, const std::vector<std::string>& names,
                    OutputError* error) {
  DiscardOutputSet(set);
  if (names.empty()) return Fail(error, "create", dir, EINVAL);
  const std::string prefix = PrefixOf(dir);
  struct stat st {};
  if (!dir.empty()) {
    if (::stat(dir.c_str(), &st) != 0) return Fail(error, "create", dir, errno);
    if (!S_ISDIR(st.st_mode)) return Fail(error, "create", dir, ENOTDIR);
  }
  int lock_error = 0;
  if (!LockFolder(set.lock, dir, LockKind::kExclusive, set.waiting, set.waiting_context,
                  &lock_error))
    return Fail(error, "create", dir.empty() ? "." : dir, lock_error);
  // From here on no other writer is at work in the folder: what a killed one left is finished or
  // cleared before anything of ours exists.
  if (!CompleteInterruptedCommits(dir, error)) {
    UnlockFolder(set.lock);
    return false;
  }
  set.slots.resize(names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string existing = ResolveFileName(prefix + names[i]);
    set.slots[i].target = existing.empty() ? prefix + names[i] : existing;
    if (!existing.empty() && ::stat(existing.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      const std::string target = set.slots[i].target;
      set.slots.clear();
      UnlockFolder(set.lock);
      return Fail(error, "create", target, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    }
  }
  set.record = prefix + "." + BaseOf(set.slots[0].target) + kRecordSuffix;
  RemoveLeftoverFiles(prefix, BaseOf(set.record).substr(1));
  for (OutputSlot& slot : set.slots) RemoveLeftoverFiles(prefix, BaseOf(slot.target));

  // The record comes first, naming the temporaries before they exist: its temporary's random
  // suffix is theirs too. The cleanup is registered once every string holds its final value,
  // so that it never sees one change.
  set.record_temporary = set.record + ".XXXXXX";
  set.stage = kStarting;
  int record_fd = -1;
  int record_error = 0;
  {
    const InterruptingSignalsHeld held;  // created and known to the cleanup as one step
    record_fd = ::mkostemp(set.record_temporary.data(), O_CLOEXEC);
    record_error = errno;
    if (record_fd >= 0) {
      const std::string suffix = set.record_temporary.substr(set.record_temporary.size() - 6);
      for (OutputSlot& slot : set.slots)
        slot.temporary = prefix + "." + BaseOf(slot.target) + "." + suffix;
      set.cleanup_slot = AddCleanup(CleanUp, &set);
    }
  }
  if (record_fd < 0 ||
      !PlaceRecordFile(record_fd, set.record_temporary, set.record,
                       RecordText(set.slots, Direction::kWriting), &record_error)) {
    const std::string first = set.slots.front().target;
    DiscardOutputSet(set);
    return Fail(error, "create", first, record_error);
  }
  set.stage = kWriting;
  for (OutputSlot& slot : set.slots) {
    const int fd = ::open(slot.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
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
  if (!WriteAll(slot.fd, bytes)) return Fail(error, "write", slot.target, errno);
  return true;
}

std::string ReserveOutputByName(OutputSet& set, size_t index) {
  OutputSlot& slot = set.slots.at(index);
  if (slot.fd >= 0) ::close(slot.fd);
  slot.fd = -1;
  return slot.temporary;
}

bool CommitOutputSet(OutputSet& set, OutputError* error) {
  if (!SyncTemporaries(set, error)) {
    DiscardOutputSet(set);
    return false;
  }
  const std::string prefix = set.record.substr(0, set.record.size() - BaseOf(set.record).size());
  const InterruptingSignalsHeld held;
  // A second name for each previous target, so that a failure part-way can put it back.
  for (OutputSlot& slot : set.slots) {
    slot.previous = Exists(slot.target) ? Previous::kNotBackedUp : Previous::kNone;
    const std::string backup = slot.temporary + "~";
    if (slot.previous == Previous::kNotBackedUp &&
        ::link(slot.target.c_str(), backup.c_str()) == 0) {
      slot.backup = backup;
      slot.previous = Previous::kBackedUp;
    }
  }
  int record_error = 0;
  if (!WriteRecordFile(set.record, RecordText(set.slots, Direction::kForward), &record_error)) {
    const std::string first = set.slots.front().target;
    DiscardOutputSet(set);
    return Fail(error, "replace", first, record_error);
  }
  set.stage = kForward;
  const long failed = RenameForward(set.slots, TheFileCalls().rename);
  if (failed >= 0) {
    const OutputError failure{"replace", set.slots[static_cast<size_t>(failed)].target, errno};
    // The record says "backward" before the first file goes back, so that a kill meanwhile is
    // finished the same way.
    set.stage = kBackward;
    WriteRecordFile(set.record, RecordText(set.slots, Direction::kBackward), &record_error);
    RenameBackward(set.slots);
    RemoveBackups(set.slots);
    SyncDirectory(prefix);
    ::unlink(set.record.c_str());
    ForgetSet(set);
    return Fail(error, failure.operation.c_str(), failure.file, failure.code);
  }
  // Makes the renames durable before the record goes; a failure here loses nothing written.
  SyncDirectory(prefix);
  RemoveBackups(set.slots);
  ::unlink(set.record.c_str());
  SyncDirectory(prefix);
  ForgetSet(set);
  return true;
}

void DiscardOutputSet(OutputSet& set) {
  if (set.cleanup_slot >= 0 || !set.slots.empty()) {
    CleanUp(&set);
    ForgetSet(set);
  }
  UnlockFolder(set.lock);
}

bool LockSetForReading(FolderLock& lock, const std::string& dir, OutputError* error,
                       void (*waiting)(void* context), void* context) {
  int lock_error = 0;
  if (!LockFolder(lock, dir, LockKind::kExclusive, waiting, context, &lock_error)) return true;
  if (!CompleteInterruptedCommits(dir, error)) {
    UnlockFolder(lock);
    return false;
  }
  return true;
}

}  // namespace platform
