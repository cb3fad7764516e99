#pragma once
// The system calls that the file operations of files.h go through. Tests replace them to make a
// write fail part-way, a close fail, or a read fail.
#include <sys/types.h>

#include <cstddef>

namespace platform {

struct FileCalls {
  ssize_t (*write)(int fd, const void* buf, size_t n);
  ssize_t (*pread)(int fd, void* buf, size_t n, off_t offset);
  ssize_t (*read)(int fd, void* buf, size_t n);
  int (*fsync)(int fd);
  int (*close)(int fd);
};
// The calls in use; changing a member changes what every later file operation calls.
FileCalls& TheFileCalls();
// The real system calls again.
void ResetFileCalls();

}  // namespace platform
