#pragma once
// Files as the system reads and writes them: whole binary reads, fixed-length records read by
// number, and sequential text output that replaces its target only once it is complete.
// Every failure ends the run on the fatal path with the system's message and a detail naming
// the file. The system calls they go through can be replaced for fault injection
// (file_calls.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The name to use for a file of the current directory: the exact name when it exists, else the
// first entry (in byte order) that matches it without regard to ASCII letter case, else "".
// DOS names are case-insensitive and databases copied from DOS media often have lower-case names.
// When the directory cannot be read (out of file descriptors, no permission) the answer is ""
// and *error, when given, holds that failure's errno; it is 0 when the directory was read.
std::string ResolveFileName(const std::string& name, int* error = nullptr);
// The fatal report for a directory that could not be read to look `name` up ("Too many files"
// when out of file descriptors): never "File not found", as the file may well be there.
[[noreturn]] void FatalForDirectoryLookup(const std::string& name, int error);

// ---- Binary input ----
struct BinaryFile {
  int fd = -1;
  std::string name;  // as found on disk
  long long size = 0;
  long long position = 0;
};
// Missing file: fatal "File not found". Nothing is created. Anything but a regular file (a
// directory, a device, a FIFO) is fatal "Path/File access error" at once, without blocking.
BinaryFile OpenBinaryForRead(const std::string& name);
// Reads exactly size bytes; false (and nothing consumed beyond what was there) on a short read.
// A read error is fatal ("Device I/O error").
bool ReadBinary(BinaryFile& file, void* into, size_t size);
void CloseBinary(BinaryFile& file);

// ---- Random-access records ----
struct RecordFile {
  int fd = -1;
  std::string name;
  int record_length = 0;
};
// Missing file: fatal "File not found". A record length below 1: fatal "Bad record length".
RecordFile OpenRecordFile(const std::string& name, int record_length);
// Reads the first size bytes of record number (1-based) into buffer. A record beyond the end
// of the file reads as the bytes that exist followed by zero bytes.
// record_number < 1: fatal "Bad record number"; record_length < size: fatal "Bad record length";
// a read error: fatal "Device I/O error".
void ReadRecord(RecordFile& file, long record_number, uint8_t* buffer, size_t size);
void CloseRecordFile(RecordFile& file);

// ---- Sequential text output ----
// Written to a temporary file beside the target through a 64 KiB buffer (whole, page-aligned
// writes); CommitTextOutput flushes it to disk and renames it over the target. Until then the
// previous target is untouched, and on the fatal path or a signal the temporary file is removed.
constexpr size_t kTextBufferSize = 65536;
struct TextOutput {
  int fd = -1;
  std::string target;     // the name it will have
  std::string temporary;  // where it is written meanwhile
  char buffer[kTextBufferSize];
  size_t used = 0;
  int cleanup_slot = -1;
  char temporary_c[512];  // copy for the signal-safe cleanup
};
// The target name follows ResolveFileName: an existing file of another letter case is replaced,
// and the new file gets its permissions (and, where allowed, its owner and group); a first file
// gets the usual permissions under the umask. Leftover temporary files of a run that was killed
// (same naming, no longer held by any process) are removed first.
// Failures are fatal ("Path/File access error" when the directory cannot take the file).
void CreateTextOutput(TextOutput& out, const std::string& name);
void WriteText(TextOutput& out, std::string_view text);  // full disk: fatal "Disk full"
void CommitTextOutput(TextOutput& out);
// Removes the temporary file and forgets the output (the target stays as it was).
void DiscardTextOutput(TextOutput& out);

// The host's working directory, for messages ("." when it cannot be read).
std::string CurrentDirectoryName();

}  // namespace platform
