#pragma once
// Reading a whole file into memory: for programs that report their own errors, and on the fatal
// path for a file that a program opens by its name.
#include <cstddef>
#include <string>

namespace platform {

// The file's bytes in *bytes. False when it cannot be opened or read, with the system's error
// number in *error_code (EISDIR for a directory, EINVAL for anything else that is not a
// regular file: refused at once, never waited on).
bool ReadWholeFile(const std::string& path, std::string* bytes, int* error_code);

// The bytes of a file of the current directory, found and opened as OpenBinaryForRead finds and
// opens it (files.h: the name in any letter case, anything but a regular file refused at once).
// Every failure ends the run on the fatal path, with the reports of OpenBinaryForRead and
// ReadBinary ("File not found", "Device I/O error", ...).
std::string ReadWholeFileOrFatal(const std::string& name);

// ---- An input read to its end: a regular file or a pipe ----
// What an input turned out to be.
enum class InputKind {
  kRegular,    // a regular file
  kPipe,       // a FIFO, a shell's pipe, a process substitution (/dev/fd/63)
  kDirectory,  // refused
  kTerminal,   // refused: a terminal device
  kOther,      // refused: another device, a socket
};
struct InputReading {
  bool ok = false;
  InputKind kind = InputKind::kRegular;  // as far as it is known
  int error = 0;  // when !ok: the system's error number; EISDIR for a directory, EINVAL for
                  // the other refused kinds
};
// Called after each read with the bytes read so far and the total: the size of a regular file,
// -1 for a pipe, whose total is not known until it ends.
using ReadProgressFn = void (*)(void* context, size_t done, long long total);

// Reads everything the named input holds into *bytes: a regular file, or a pipe read until
// every writer has closed it (a FIFO waits for its writer). Any other kind is refused before a
// call that could block, and nothing is read from it. progress may be nullptr.
InputReading ReadWholeInput(const std::string& path, std::string* bytes,
                            ReadProgressFn progress = nullptr, void* context = nullptr);
// The same for standard input, from where it stands to its end.
InputReading ReadWholeStandardInput(std::string* bytes, ReadProgressFn progress = nullptr,
                                    void* context = nullptr);

}  // namespace platform
