#pragma once
// Reading a whole file into memory: for programs that report their own errors, and on the fatal
// path for a file that a program opens by its name.
#include <string>

namespace platform {

// The file's bytes in *bytes. False when it cannot be opened or read, with the system's error
// number in *error_code (EISDIR for a directory, EINVAL for anything else that is not a
// regular file).
bool ReadWholeFile(const std::string& path, std::string* bytes, int* error_code);

// The bytes of a file of the current directory, found and opened as OpenBinaryForRead finds and
// opens it (files.h: the name in any letter case, anything but a regular file refused at once).
// Every failure ends the run on the fatal path, with the reports of OpenBinaryForRead and
// ReadBinary ("File not found", "Device I/O error", ...).
std::string ReadWholeFileOrFatal(const std::string& name);

}  // namespace platform
