#pragma once
// The host calls behind the DOS drive view (dos_drive.h), all in one place: directory reads,
// file status, the working directory, free space and local time. Paths are host paths.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::host {

struct Entry {
  std::string name;
  bool is_directory = false;
  uint64_t size = 0;  // from Stat; not always from ReadDirectory
  int64_t mtime = 0;  // seconds since the epoch; from Stat; not always from ReadDirectory
};

// The regular files and directories of a directory, symbolic links followed, without "." and
// "..", in no particular order. Other kinds (devices, pipes, sockets, dangling links) are left
// out: DOS has nothing to show for them and they could not be opened as files. Only names and
// kinds are read (a look at the target only where the directory does not tell the kind), so
// that a big directory costs no call per entry; Stat gives sizes and times. False when the
// directory cannot be read.
bool ReadDirectory(const std::string& path, std::vector<Entry>& out);

// Status of one path (links followed); false when it does not exist or is neither a regular
// file nor a directory.
bool Stat(const std::string& path, Entry& out);

// Why the working directory has no path.
enum class WorkingDirectoryError { kNone, kRemoved, kTooLong, kOther };

// The absolute working directory without symbolic links; false when it cannot be read: it was
// removed, or its path is longer than PATH_MAX (which no path call of the host takes), or
// another failure; *why (when given) tells which.
bool WorkingDirectory(std::string& out, WorkingDirectoryError* why = nullptr);
bool ChangeWorkingDirectory(const std::string& path);

// A handle on the working directory that can make it the working directory again whatever
// happens to its path (-1 when none can be had); it needs no read permission.
int HoldWorkingDirectory();
// Makes the held directory the working directory again; false when that fails.
bool ReturnToHeldDirectory(int handle);
void ReleaseHeldDirectory(int handle);
// The absolute form of an existing path without symbolic links.
bool RealPath(const std::string& path, std::string& out);

// Free and total bytes of the file system holding path, as an unprivileged user may use them.
bool FreeSpace(const std::string& path, uint64_t& free_bytes, uint64_t& total_bytes);

struct LocalTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
// Seconds since the epoch as the local calendar time; false when the year is beyond what the
// host calendar can represent.
bool ToLocalTime(int64_t seconds, LocalTime& out);

}  // namespace platform::host
