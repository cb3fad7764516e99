#pragma once
// Reading a whole file into memory, for programs that report their own errors.
#include <string>

namespace platform {

// The file's bytes in *bytes. False when it cannot be opened or read, with the system's error
// number in *error_code (EISDIR for a directory, EINVAL for anything else that is not a
// regular file).
bool ReadWholeFile(const std::string& path, std::string* bytes, int* error_code);

}  // namespace platform
