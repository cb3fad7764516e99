#pragma once
// The DOS view of the host file system: drives, the current drive and directory, directory
// searches with the DOS find record, and free space, as the DOS services offer them.
//
// - Drive C: is the host's root "/"; it is the only hard drive. A: exists and is never ready
//   (no disk in the drive): selecting it works, every access to it fails with "drive not
//   ready". Every other letter is an invalid drive.
// - Names are the short names of dos_names.h. Every name the view shows can be handed back to
//   it (ChangeDirectory, ViewPathToHostPath); DOS compares names in upper case and cuts a longer
//   base or extension to 8 and 3 characters, and so does the view.
// - The current directory of C: is the process's working directory: changing it here changes
//   that, and files opened afterwards by relative names are found there.
// - Attributes: 16 for directories, 32 (archive) for regular files, plus 2 (hidden) for names
//   beginning with "."; no read-only, system or volume-label entries (the label reads as empty).
//   Dates and times are the modification time in local time, clamped to 1980-01-01 00:00:00 ..
//   2107-12-31 23:59:58; sizes beyond 32 bits read as 4 294 967 295.
// - Paths take "\" (or "/") between components, an optional drive "X:", "." and "..".
//
// Drive numbers follow the DOS service each function stands for: SelectCurrentDrive and
// CurrentDrive count from 0 = A:; GetCurrentDirectory and GetDiskFreeSpace take 0 = the
// current drive, 1 = A:, 3 = C:.
// Failures are reported as a DOS error code, never thrown.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum DosError : uint16_t {
  kDosOk = 0,
  kDosFileNotFound = 2,
  kDosPathNotFound = 3,
  kDosInvalidDrive = 15,
  kDosNoMoreFiles = 18,
  kDosDriveNotReady = 21,
};

struct DosStatus {
  bool ok = true;
  DosError error = kDosOk;
};

// Attribute bits of a directory entry and of a search mask.
enum DosAttribute : uint8_t {
  kAttrReadOnly = 1,
  kAttrHidden = 2,
  kAttrSystem = 4,
  kAttrVolume = 8,
  kAttrDirectory = 16,
  kAttrArchive = 32,
};

constexpr uint8_t kDriveA = 0;  // SelectCurrentDrive / CurrentDrive numbering
constexpr uint8_t kDriveC = 2;

// The view as at program start: C: current, the disk transfer area on the process's own
// record, no search under way (tests).
void ResetDriveView();

// ---- Drives (services 0Eh, 19h, 47h, 36h) ----

// Makes drive (0 = A:) current. Invalid drive: kDosInvalidDrive, nothing changes (so a check
// with CurrentDrive afterwards, as DOS programs do, also tells). Selecting A: succeeds; it is
// the next access that fails, as with an empty floppy drive: CurrentDirectoryString then
// answers kDosDriveNotReady.
DosStatus SelectCurrentDrive(uint8_t drive);
// The current drive, 0 = A:.
uint8_t CurrentDrive();

// The current directory of a drive (0 = current, 1 = A:, 3 = C:) as the path from the root in
// the view's names, without drive and without the leading "\": "" at the root, else like
// TMP\WORK. A: gives kDosDriveNotReady.
DosStatus GetCurrentDirectory(uint8_t drive, std::string& path);
// The current directory string of the current drive: letter, ":", "\" and the path, as in
// C:\TMP\WORK, or C:\ at the root.
DosStatus CurrentDirectoryString(std::string& text);

// Whether the current directory of C: (the working directory) has a path in the view; when it
// has none, GetCurrentDirectory answers kDosPathNotFound and only absolute paths lead anywhere.
enum class CurrentDirectoryState {
  kNamed,
  kRemoved,      // the directory was removed while it was current
  kPathTooLong,  // its host path is longer than the host's path calls take (PATH_MAX)
  kUnknown,      // its path cannot be read for another reason
};
CurrentDirectoryState CheckCurrentDirectory();

// The current drive and a hold on the current directory, which makes it current again even
// when it can no longer be named (removed, renamed, or a path longer than the host takes).
struct SavedPlace {
  uint8_t drive = kDriveC;
  int handle = -1;        // -1 when no hold could be had (no file descriptor left)
  std::string directory;  // the current directory string then, "" when it had none
};
SavedPlace SaveCurrentPlace();
// Makes the saved drive and directory current again and lets the hold go (once: the place is
// emptied). A directory that cannot be entered any more leaves the current one.
void RestorePlace(SavedPlace& place);

struct DiskFreeSpace {
  uint16_t sectors_per_cluster = 0;
  uint16_t available_clusters = 0;
  uint16_t bytes_per_sector = 0;
  uint16_t total_clusters = 0;
};
// Free space of a drive (0 = current, 1 = A:, 3 = C:) from the host file system that holds
// the current directory, in 512-byte sectors and clusters of 1 to 64 sectors, each count
// clamped to 16 bits: at most 64 * 512 * 65535 = 2 147 450 880 bytes are ever reported.
DosStatus GetDiskFreeSpace(uint8_t drive, DiskFreeSpace& out);

// ---- Directories (service 3Bh) ----

// Changes the current directory of the drive the path names (the current one when it names
// none) by DOS rules: "\" at the start from the root, else from that drive's current
// directory; "." stays, ".." goes up (not above the root). Either the whole path is entered or
// nothing changes. Errors: kDosPathNotFound (missing component, a file, an empty path or
// component, wildcards), kDosInvalidDrive, kDosDriveNotReady.
DosStatus ChangeDirectory(std::string_view path);

// The host path of the file or directory a view path names (drive, directories and name as
// for ChangeDirectory). Errors: kDosFileNotFound (last component missing), kDosPathNotFound,
// kDosInvalidDrive, kDosDriveNotReady.
DosStatus ViewPathToHostPath(std::string_view path, std::string& host_path);

// ---- Directory search (services 1Ah, 4Eh, 4Fh) ----

// The find record (disk transfer area) in the published layout:
//   0 drive (1 = A:), 1-11 search pattern in the 11-character form, 12 search mask,
//   13-20 reserved, 21 attribute, 22-23 time (hours in bits 15-11, minutes 10-5, two-second
//   units 4-0), 24-25 date (years since 1980 in bits 15-9, month 8-5, day 4-0), 26-29 size,
//   30-42 name with the "." of the 8.3 form, zero-terminated. Words are little-endian.
constexpr size_t kFindRecordSize = 128;
using FindRecord = std::array<uint8_t, kFindRecordSize>;
namespace find_record {
constexpr size_t kAttribute = 21, kTime = 22, kDate = 24, kSize = 26, kName = 30;
constexpr size_t kNameSize = 13;
}  // namespace find_record

// Points the disk transfer area at record (nullptr: back to the process's own record). A
// search belongs to the record it was started in.
void SetDiskTransferArea(FindRecord* record);
FindRecord& DiskTransferArea();

// Starts a search in the disk transfer area: pattern is an optional drive and directory and
// a name with "*" and "?" (compared in the 11-character form, so "*.*" also finds names
// without an extension); the text ends at its first zero byte. The directory is read once,
// here: what changes on disk afterwards does not change this search. The search returns
// ordinary files plus the entries carrying any of the hidden, system, volume or directory
// bits of mask; "." and ".." come first, except at the root. A directory that can be entered
// but not read holds only "." and "..". Fills the record with the first entry. Errors:
// kDosNoMoreFiles (nothing matches), kDosPathNotFound, kDosInvalidDrive, kDosDriveNotReady.
DosStatus FindFirst(std::string_view pattern, uint16_t mask);
// The next entry of the search started in the disk transfer area; kDosNoMoreFiles after the
// last one (and when no search was started there).
DosStatus FindNext();

// ---- One directory read for several searches ----

// The entries of one directory as a search in it sees them, read once: names and attributes,
// in the order a search returns them ("." and ".." first, except at the root). Sizes and times
// are not read here; FillFindRecord reads them for the entries a caller keeps. A caller that
// searches the same directory several times (with other masks or patterns) reads it once.
struct DirectoryCopy {
  struct Entry {
    std::string view_name;  // as the find record shows it
    std::string name11;     // view_name in the 11-character form names are compared in
    std::string host_name;
    uint8_t attribute = 0;
  };
  uint8_t drive = 0;  // 1 = A:
  std::string host_dir;
  std::vector<Entry> entries;
  bool listed = true;  // false: the directory could not be read, only "." and ".." are known
};

// Reads the directory that a view path names (drive and directories as for ChangeDirectory; ""
// is the current directory). Errors as FindFirst gives them for a pattern in that directory.
DosStatus ReadDirectoryCopy(std::string_view directory, DirectoryCopy& out);

// True when a search with pattern11 (a name pattern in the 11-character form, FcbForm) and mask
// returns the entry: the rule FindFirst applies.
bool SearchReturns(const DirectoryCopy::Entry& entry, std::string_view pattern11, uint16_t mask);

// Fills record with entry `index` of the copy as a search with pattern (a name with "*" and
// "?") and mask returns it, its size and time read now. kDosFileNotFound when the entry has
// gone (or is no longer a file or a directory) since the copy was read.
DosStatus FillFindRecord(const DirectoryCopy& copy, size_t index, std::string_view pattern,
                         uint16_t mask, FindRecord& record);

}  // namespace platform
