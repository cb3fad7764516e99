/*
 * Writes small records through a temporary that is renamed over the record, and reads them back.
 * WriteRecordFile creates the temporary and hands its descriptor to PlaceRecordFile, which closes
 * it on every path. The data is synced before the rename, so that the record's name does not reach
 * the disk ahead of its content.
 */
#include "platform/host/record_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/file_calls.h"
#include "platform/host/process_signals.h"

namespace platform {
namespace {

constexpr off_t kLargestRecord = 1 << 16;

}  // namespace

bool PlaceRecordFile(int fd, const std::string& temporary, const std::string& record,
                     const std::string& text, int* error) {
  bool written = true;
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero-byte write sets no errno, so one is supplied for the report.
    if (n == 0) errno = ENOSPC;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = written && ::fsync(fd) == 0;
  // Kept because close may overwrite the errno of a failed write or sync.
  const int err = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || TheFileCalls().rename(temporary.c_str(), record.c_str()) != 0) {
    *error = !written ? err : errno;
    ::unlink(temporary.c_str());
    return false;
  }
  const size_t slash = record.rfind('/');
  // "a/b" syncs "a", "/b" syncs "/", and "b" syncs the current folder.
  SyncFolder(slash == std::string::npos ? "" : slash == 0 ? "/" : record.substr(0, slash));
  return true;
}

bool WriteRecordFile(const std::string& record, const std::string& text, int* error) {
  std::string temporary = record + ".XXXXXX";
  int fd = -1;
  {
    // A temporary that no cleanup knows: PlaceRecordFile removes it before it returns.
    const InterruptingSignalsHeld held;
    // mkostemp fills in the X's in place, so temporary then holds the real name.
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  }
  if (fd < 0) {
    *error = errno;
    return false;
  }
  return PlaceRecordFile(fd, temporary, record, text, error);
}

void SyncFolder(const std::string& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  TheFileCalls().fsync(fd);
  ::close(fd);
}

bool ReadRecordFile(const std::string& path, std::string* text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestRecord;
  if (ok) {
    text->resize(static_cast<size_t>(st.st_size));
    // A short read fails, so *text counts only when the answer is true.
    ok = ::read(fd, text->data(), text->size()) == static_cast<ssize_t>(text->size());
  }
  ::close(fd);
  return ok;
}

}  // namespace platform
