/*
 * Finds files without regard to letter case, reads them whole or by record number, and writes text
 * through a temporary file that is renamed over its target. Both kinds of reader open through
 * OpenExistingForRead, which resolves the name and refuses anything but a regular file. Text
 * output runs in a fixed order: CreateTextOutput, any number of WriteText calls, then
 * CommitTextOutput or DiscardTextOutput. Between creation and that last call the cleanup list
 * holds a pointer to the TextOutput, so the object must neither move nor end. Failed opens, reads
 * and writes end in Fatal, so callers get no error code for them.
 */
#include "platform/host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/host/ascii.h"
#include "platform/host/cleanup.h"
#include "platform/host/dos_host.h"
#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/leftovers.h"
#include "platform/host/process_signals.h"

namespace platform {
namespace {

std::string Errno(int err) {
  return std::strerror(err);
}

// EMFILE is this process's own limit, ENFILE the limit of the whole system; both are reported
// alike.
bool OutOfFileDescriptors(int err) {
  return err == EMFILE || err == ENFILE;
}

[[noreturn]] void FatalForOpen(const std::string& name, int err) {
  if (err == ENOENT) Fatal("File not found", name + " is not in " + CurrentDirectoryName());
  if (err == EACCES || err == EPERM) Fatal("Permission denied", name + ": " + Errno(err));
  if (OutOfFileDescriptors(err)) Fatal("Too many files", "opening " + name + ": " + Errno(err));
  Fatal("Path/File access error", name + ": " + Errno(err));
}

// Returns an open descriptor and puts the name as found on disk in *found; the later messages use
// that name.
int OpenExistingForRead(const std::string& wanted, std::string* found) {
  int lookup_error = 0;
  *found = ResolveFileName(wanted, &lookup_error);
  // An empty name has two causes: with an error set the directory could not be read, with none it
  // was read and holds no match.
  if (found->empty()) {
    if (lookup_error != 0) FatalForDirectoryLookup(wanted, lookup_error);
    FatalForOpen(wanted, ENOENT);
  }
  // Non-blocking, so that a FIFO or a device under the name cannot hold the open; the kind of
  // file is checked before anything is read.
  const int fd = ::open(found->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) FatalForOpen(*found, errno);
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    TheFileCalls().close(fd);
    Fatal("Path/File access error", *found + " is not a regular file");
  }
  // Non-blocking mode was wanted for the open alone, so the flag is cleared once the file is known
  // to be regular.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

[[noreturn]] void FatalForWrite(const std::string& name, int err) {
  if (err == ENOSPC || err == EDQUOT || err == EFBIG)
    Fatal("Disk full", "writing " + name + ": " + Errno(err));
  Fatal("Device I/O error", "writing " + name + ": " + Errno(err));
}

// A write may take only part of the buffer, so the loop goes on from what was accepted, and an
// interrupted call is repeated. The buffer counts as empty only after all of it has been written.
void FlushBuffer(TextOutput& out) {
  size_t done = 0;
  while (done < out.used) {
    const ssize_t n = TheFileCalls().write(out.fd, out.buffer + done, out.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FatalForWrite(out.target, errno);
    // A write that accepts nothing sets no errno; it is reported as a full disk, since repeating
    // it could loop forever.
    if (n == 0) FatalForWrite(out.target, ENOSPC);
    done += static_cast<size_t>(n);
  }
  out.used = 0;
}

void UnlinkTemporary(void* arg) {
  // Runs on the fatal path and in signal handlers: unlink only.
  auto* out = static_cast<TextOutput*>(arg);
  ::unlink(out->temporary_c);
  // After CommitTextOutput has taken the descriptor for closing, fd is -1 and only the unlink is
  // left to do.
  if (out->fd >= 0) ::close(out->fd);
  out->fd = -1;
}

}  // namespace

std::string CurrentDirectoryName() {
  std::string dir;
  return host::WorkingDirectory(dir) ? dir : std::string(".");
}

void FatalForDirectoryLookup(const std::string& name, int err) {
  const std::string detail = "cannot read the directory " + CurrentDirectoryName() + " to find " +
                             name + ": " + Errno(err);
  if (OutOfFileDescriptors(err)) Fatal("Too many files", detail);
  if (err == EACCES || err == EPERM) Fatal("Permission denied", detail);
  Fatal("Device I/O error", detail);
}

std::string ResolveFileName(const std::string& name, int* error) {
  int ignored = 0;
  if (error == nullptr) error = &ignored;
  *error = 0;
  struct stat st {};
  // lstat does not follow links, so a symbolic link counts as existing even when what it points to
  // is gone.
  if (::lstat(name.c_str(), &st) == 0) return name;
  const size_t slash = name.rfind('/');
  // The slash stays in the directory part: "/DATA" gives "/" and "DATA", where cutting before the
  // slash would leave an empty directory name.
  const std::string dir = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string prefix = slash == std::string::npos ? "" : dir;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    *error = errno;
    return "";
  }
  std::string best;
  // readdir returns null both at the end and on an error; only errno, cleared beforehand, tells
  // them apart.
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    // Keeping the lowest name makes the choice independent of directory order: for "DATA.TXT",
    // "Data.txt" wins over "data.txt" because 'D' sorts before 'd'.
    if (EqualIgnoringAsciiCase(e->d_name, base) && (best.empty() || best > e->d_name))
      best = e->d_name;
  }
  const int read_error = errno;
  ::closedir(d);
  // A match found before the reading failed is still used, and *error then stays 0.
  if (best.empty() && read_error != 0) *error = read_error;
  return best.empty() ? "" : prefix + best;
}

BinaryFile OpenBinaryForRead(const std::string& name) {
  BinaryFile file;
  file.fd = OpenExistingForRead(name, &file.name);
  struct stat st {};
  fstat(file.fd, &st);
  file.size = st.st_size;
  return file;
}

bool ReadBinary(BinaryFile& file, void* into, size_t size) {
  auto* p = static_cast<uint8_t*>(into);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = TheFileCalls().read(file.fd, p + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fatal("Device I/O error", "reading " + file.name + ": " + Errno(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // The position also moves on a short read: asking for 10 bytes with 4 left adds 4 and returns
  // false.
  file.position += static_cast<long long>(done);
  return done == size;
}

void CloseBinary(BinaryFile& file) {
  if (file.fd >= 0) TheFileCalls().close(file.fd);
  file.fd = -1;
}

RecordFile OpenRecordFile(const std::string& name, int record_length) {
  RecordFile file;
  file.record_length = record_length;
  if (record_length < 1)
    Fatal("Bad record length",
          name + ": record length " + std::to_string(record_length) + " is below 1");
  file.fd = OpenExistingForRead(name, &file.name);
  return file;
}

void ReadRecord(RecordFile& file, long record_number, uint8_t* buffer, size_t size) {
  if (record_number < 1)
    Fatal("Bad record number", file.name + ": record number " + std::to_string(record_number));
  // OpenRecordFile refuses lengths below 1, so the cast does not turn a negative length into a
  // huge one.
  if (static_cast<size_t>(file.record_length) < size)
    Fatal("Bad record length", file.name + ": records of " + std::to_string(file.record_length) +
                                   " bytes are shorter than the " + std::to_string(size) +
                                   " bytes read");
  // Records count from 1: with a length of 128, record 3 starts at byte 256. The product is formed
  // in off_t, not int.
  const off_t offset = static_cast<off_t>(record_number - 1) * file.record_length;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = TheFileCalls().pread(file.fd, buffer + done, size - done, offset + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      Fatal("Device I/O error", "reading record " + std::to_string(record_number) + " of " +
                                    file.name + ": " + Errno(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // Clears the part the file could not fill, so no bytes of an earlier record remain in the
  // buffer.
  std::memset(buffer + done, 0, size - done);
}

void CloseRecordFile(RecordFile& file) {
  if (file.fd >= 0) TheFileCalls().close(file.fd);
  file.fd = -1;
}

void CreateTextOutput(TextOutput& out, const std::string& name) {
  int lookup_error = 0;
  const std::string existing = ResolveFileName(name, &lookup_error);
  if (existing.empty() && lookup_error != 0) FatalForDirectoryLookup(name, lookup_error);
  out.target = existing.empty() ? name : existing;
  const size_t slash = out.target.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : out.target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? out.target : out.target.substr(slash + 1);
  // For the target "out/LIST" this clears old temporaries of "LIST" in "out/", before the new one,
  // "out/.LIST.XXXXXX", is made.
  RemoveLeftoverFiles(dir, base);
  out.temporary = dir + "." + base + ".XXXXXX";
  // The terminating zero must fit too, so the longest path accepted is 511 characters.
  if (out.temporary.size() >= sizeof out.temporary_c)
    Fatal("Bad file name", out.target + ": the path is too long");
  std::memcpy(out.temporary_c, out.temporary.c_str(), out.temporary.size() + 1);
  int err = 0;
  {
    // Made and registered as one step: a signal in between would leave the file behind.
    const InterruptingSignalsHeld held;
    out.fd = ::mkostemp(out.temporary_c, O_CLOEXEC);
    // Saved at once, as later calls may overwrite errno before the failure is reported.
    err = errno;
    if (out.fd >= 0) out.cleanup_slot = AddCleanup(UnlinkTemporary, &out);
  }
  if (out.fd < 0) {
    if (OutOfFileDescriptors(err))
      Fatal("Too many files", "creating " + out.target + ": " + Errno(err));
    Fatal("Path/File access error",
          "cannot create " + out.target + " in " + CurrentDirectoryName() + ": " + Errno(err));
  }
  // mkostemp has replaced the six X's in the array; the string needs the real name for the rename.
  out.temporary = out.temporary_c;
  HoldAsInUse(out.fd);  // until the rename
  TakePermissionsOf(out.fd, existing);
  out.used = 0;
}

// The buffer is never left full, so there is room on each pass. With 65530 bytes used, a text of
// 10 fills the last 6, is flushed, and leaves 4 at the start.
void WriteText(TextOutput& out, std::string_view text) {
  while (!text.empty()) {
    const size_t room = kTextBufferSize - out.used;
    const size_t n = text.size() < room ? text.size() : room;
    std::memcpy(out.buffer + out.used, text.data(), n);
    out.used += n;
    text.remove_prefix(n);
    if (out.used == kTextBufferSize) FlushBuffer(out);
  }
}

void CommitTextOutput(TextOutput& out) {
  FlushBuffer(out);
  // The contents must be on disk before the rename, or a power cut could leave the target's name
  // on an incomplete file.
  if (TheFileCalls().fsync(out.fd) != 0) FatalForWrite(out.target, errno);
  const int fd = out.fd;
  // Cleared before the close, so that the cleanup run by a fatal error does not close the same
  // number again.
  out.fd = -1;
  if (TheFileCalls().close(fd) != 0) FatalForWrite(out.target, errno);
  if (::rename(out.temporary.c_str(), out.target.c_str()) != 0)
    Fatal("Path/File access error", "cannot replace " + out.target + ": " + Errno(errno));
  // The cleanup stays registered until the rename has succeeded, so a failure in any earlier step
  // still removes the temporary.
  RemoveCleanup(out.cleanup_slot);
  out.cleanup_slot = -1;
  // Make the rename itself durable; a failure here loses nothing already written.
  const size_t slash = out.target.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : out.target.substr(0, slash + 1);
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

void DiscardTextOutput(TextOutput& out) {
  if (out.fd >= 0) ::close(out.fd);
  out.fd = -1;
  // A slot of 0 or more means the temporary still awaits its rename; after a commit it is -1 and
  // nothing is unlinked.
  if (out.cleanup_slot >= 0) {
    ::unlink(out.temporary_c);
    RemoveCleanup(out.cleanup_slot);
    out.cleanup_slot = -1;
  }
  out.used = 0;
}

}  // namespace platform
