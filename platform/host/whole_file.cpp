#include "platform/host/whole_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"

namespace platform {
namespace {

// Reads fd to its end into *bytes, which holds `expected` bytes of room to begin with (a
// regular file's size, 0 for a pipe); `total` is what progress is told (-1: not known). False
// with *error_code on a read error.
bool ReadToEnd(int fd, size_t expected, long long total, std::string* bytes, int* error_code,
               ReadProgressFn progress, void* context) {
  bytes->resize(expected);
  size_t done = 0;
  char more[65536];  // what a file that grew since fstat still holds, without a second copy
  for (;;) {
    const bool room = done < bytes->size();
    char* into = room ? bytes->data() + done : more;
    const size_t want = room ? bytes->size() - done : sizeof more;
    const ssize_t n = TheFileCalls().read(fd, into, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // Standard input left non-blocking by whoever shares it: wait for its next bytes.
      pollfd wait{fd, POLLIN, 0};
      ::poll(&wait, 1, -1);
      continue;
    }
    if (n < 0) {
      *error_code = errno;
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    if (!room) bytes->append(more, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
    if (progress != nullptr) progress(context, done, total);
  }
  bytes->resize(done);
  return true;
}

InputKind KindOf(mode_t mode, int fd) {
  if (S_ISREG(mode)) return InputKind::kRegular;
  if (S_ISFIFO(mode)) return InputKind::kPipe;
  if (S_ISDIR(mode)) return InputKind::kDirectory;
  if (S_ISCHR(mode) && fd >= 0 && ::isatty(fd) == 1) return InputKind::kTerminal;
  return InputKind::kOther;
}

bool Readable(InputKind kind) {
  return kind == InputKind::kRegular || kind == InputKind::kPipe;
}

InputReading Refused(InputKind kind) {
  return {false, kind, kind == InputKind::kDirectory ? EISDIR : EINVAL};
}

InputReading Failed(InputKind kind, int error) {
  return {false, kind, error};
}

// Reads an open input of a kind already checked; closes fd unless it is standard input.
InputReading ReadOpenInput(int fd, InputKind kind, size_t expected, std::string* bytes,
                           ReadProgressFn progress, void* context) {
  InputReading answer{true, kind, 0};
  const long long total = kind == InputKind::kRegular ? static_cast<long long>(expected) : -1;
  answer.ok = ReadToEnd(fd, expected, total, bytes, &answer.error, progress, context);
  if (fd != STDIN_FILENO) ::close(fd);
  return answer;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, int* error_code) {
  bytes->clear();
  // Non-blocking, so that a FIFO or a device under the name cannot hold the open; refused once
  // its kind is seen.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    *error_code = errno;
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *error_code = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return false;
  }
  if (const int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  const bool ok = ReadToEnd(fd, static_cast<size_t>(st.st_size), st.st_size, bytes, error_code,
                            nullptr, nullptr);
  ::close(fd);
  return ok;
}

InputReading ReadWholeInput(const std::string& path, std::string* bytes, ReadProgressFn progress,
                            void* context) {
  bytes->clear();
  // The kind first, from the name alone: a device or a socket is never opened.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Failed(InputKind::kRegular, errno);
  InputKind kind = KindOf(st.st_mode, -1);
  if (!Readable(kind)) return Refused(kind);
  // Opened without blocking, so that nothing put under the name meanwhile can hold the open,
  // and checked again on what was opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failed(kind, errno);
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return Failed(kind, error);
  }
  kind = KindOf(st.st_mode, fd);
  if (!Readable(kind)) {
    ::close(fd);
    return Refused(kind);
  }
  if (kind == InputKind::kPipe) {
    // A pipe opened without blocking reads as ended while no writer has come: the same pipe is
    // opened again, blocking, through the descriptor whose kind was checked.
    const std::string same = "/proc/self/fd/" + std::to_string(fd);
    const int blocking = ::open(same.c_str(), O_RDONLY | O_CLOEXEC);
    const int error = errno;
    ::close(fd);
    if (blocking < 0) return Failed(kind, error);
    fd = blocking;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  const size_t expected = kind == InputKind::kRegular ? static_cast<size_t>(st.st_size) : 0;
  return ReadOpenInput(fd, kind, expected, bytes, progress, context);
}

InputReading ReadWholeStandardInput(std::string* bytes, ReadProgressFn progress, void* context) {
  bytes->clear();
  struct stat st {};
  if (::fstat(STDIN_FILENO, &st) != 0) return Failed(InputKind::kOther, errno);
  const InputKind kind = KindOf(st.st_mode, STDIN_FILENO);
  if (!Readable(kind)) return Refused(kind);
  size_t expected = 0;
  if (kind == InputKind::kRegular) {
    const off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (at >= 0 && at <= st.st_size) expected = static_cast<size_t>(st.st_size - at);
  }
  return ReadOpenInput(STDIN_FILENO, kind, expected, bytes, progress, context);
}

std::string ReadWholeFileOrFatal(const std::string& name) {
  BinaryFile file = OpenBinaryForRead(name);
  std::string bytes;
  int error = 0;
  const bool read = ReadToEnd(file.fd, static_cast<size_t>(file.size), file.size, &bytes, &error,
                              nullptr, nullptr);
  CloseBinary(file);
  if (!read) Fatal("Device I/O error", "reading " + file.name + ": " + std::strerror(error));
  return bytes;
}

}  // namespace platform
