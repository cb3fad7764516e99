#pragma once
// A file that the user's data names (a media reference of a family tree): looked at and read
// only when it is a regular file of a sane size. A symbolic link, a directory, a device, a FIFO
// or a socket is refused without being opened for reading, so that nothing blocks and nothing
// but the file named is read.
#include <cstddef>
#include <string>

namespace platform {

enum class UserFileState {
  kRegular,       // a regular file no larger than the limit
  kMissing,       // nothing of that name (or a folder of the path is missing)
  kSymbolicLink,  // refused
  kNotRegular,    // a directory, a device, a FIFO, a socket: refused
  kTooLarge,      // larger than the limit: refused
  kUnreadable,    // there, but it cannot be read (no permission, an I/O error)
};

// What `path` is, by lstat: never follows a final symbolic link, never opens the file.
UserFileState LookAtUserFile(const std::string& path, size_t limit);

// The bytes of `path` when it is kRegular; the file is opened without following a symbolic link
// and without blocking, and checked again once open (it may have changed since it was looked
// at). *bytes is empty for any other answer.
UserFileState ReadUserFile(const std::string& path, size_t limit, std::string* bytes);

}  // namespace platform
