#pragma once
// The system calls that the file operations go through (files.h, output_set.h,
// directory_output.h). Tests replace them to make a write fail part-way, a close or a rename
// fail, or a read fail.
#include <sys/types.h>

#include <cstddef>

namespace platform {

struct FileCalls {
  ssize_t (*write)(int fd, const void* buf, size_t n);
  ssize_t (*pread)(int fd, void* buf, size_t n, off_t offset);
  ssize_t (*read)(int fd, void* buf, size_t n);
  int (*fsync)(int fd);
  int (*syncfs)(int fd);  // every file of fd's file system to disk: one call for a whole folder
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);  // putting a finished file in place
};
// The calls in use; changing a member changes what every later file operation calls.
FileCalls& TheFileCalls();
// The real system calls again.
void ResetFileCalls();

}  // namespace platform
