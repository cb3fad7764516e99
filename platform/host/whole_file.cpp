#include "platform/host/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/fatal.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"

namespace platform {
namespace {

// Reads fd to its end into *bytes, which is sized for `expected` bytes first; false with the
// system's error number in *error_code (and *bytes empty) when a read fails.
bool ReadToEnd(int fd, size_t expected, std::string* bytes, int* error_code) {
  bytes->resize(expected);
  size_t done = 0;
  char more[65536];  // what a file that grew since fstat still holds, without a second copy
  for (;;) {
    const bool room = done < bytes->size();
    char* into = room ? bytes->data() + done : more;
    const size_t want = room ? bytes->size() - done : sizeof more;
    const ssize_t n = TheFileCalls().read(fd, into, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error_code = errno;
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    if (!room) bytes->append(more, static_cast<size_t>(n));
    done += static_cast<size_t>(n);
  }
  bytes->resize(done);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string* bytes, int* error_code) {
  bytes->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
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
  const bool read = ReadToEnd(fd, static_cast<size_t>(st.st_size), bytes, error_code);
  ::close(fd);
  return read;
}

std::string ReadWholeFileOrFatal(const std::string& name) {
  BinaryFile file = OpenBinaryForRead(name);
  std::string bytes;
  int error = 0;
  const bool read = ReadToEnd(file.fd, static_cast<size_t>(file.size), &bytes, &error);
  CloseBinary(file);
  if (!read) Fatal("Device I/O error", "reading " + file.name + ": " + std::strerror(error));
  return bytes;
}

}  // namespace platform
