/*
 * Reads a regular file into a string through a raw descriptor, reporting failure as an errno value
 * and an empty string.
 */
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace platform {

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
  bytes->resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    // Reached for a file of unchanged size too: a read of 0 bytes would return 0 and pass for the
    // end of the file, so there must be room left.
    if (done == bytes->size()) bytes->resize(done + 65536);  // a file that grew meanwhile
    const ssize_t n = TheFileCalls().read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error_code = errno;
      ::close(fd);
      bytes->clear();
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  bytes->resize(done);
  ::close(fd);
  return true;
}

}  // namespace platform
