#pragma once
// Drives, directories and directory listings of the tools library, over the DOS view of the
// disks (platform/dos/dos_drive.h). They work on the process-wide current drive and directory.
//
// Tables are 1-based: a std::vector<std::string> whose element 0 is never used.
//
// Entry line: 40 columns built on "                       00/00/00 00:00   ":
//   1-12  name in 8.3 layout (base in 1-8, "." and extension from 9; ".." then blanks)
//   13-21 size right-aligned, or "    [VOL]" / "    [REP]" when the volume label or the
//         directories were asked for. Sizes of 100 000 000 bytes and more (nine digits and
//         more, which would fill the field and touch the name) are shown in units of 1024
//         bytes, rounded down, with a "K": 123456789 -> "  120563K". The total still counts
//         every byte.
//   24-31 day/month/year, 33-37 hours:minutes
//   39    "H" when hidden or system entries were asked for (attribute 2 to 6), else "."
//   40    "A" when the archive bit (32) or a higher one is set, else "."
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_drive.h"

constexpr int16_t kListingLimit = 512;  // entries one listing ever holds
constexpr size_t kEntryLineWidth = 40;

// The entry line of one find record searched with attribute; "" for the "." entry, which is
// never listed. *size is the size the record holds.
std::string EntryLine(const platform::FindRecord& record, int16_t attribute, uint32_t* size);

// Appends the entry line of every entry that matches pattern (optional drive and path, a name
// with "*" and "?"; at most 127 characters are used) and carries every bit of attribute, at
// count + 1 onwards, while count is below 512. The table grows when it is too short; lines
// already in it stay. Sizes of the listed files are added to total (which stays within 32
// bits: it stops at 2 147 483 647). A pattern that matches nothing, a missing path or a drive
// that is not ready adds nothing. count < 0: "Subscript out of range" on the fatal path.
// Leaves the disk transfer area on its own find record. Entries carrying any bit of
// skip_attribute are left out (the file picker's hidden-file passes skip directories, which it
// lists on their own).
void ListDirectory(const std::string& pattern, int16_t attribute, std::vector<std::string>& table,
                   int16_t& count, int32_t& total, int16_t skip_attribute = 0);

// ListDirectory over a directory read once (platform::ReadDirectoryCopy), for a caller that
// lists one directory in several passes: adds the lines that ListDirectory(that directory and
// name_pattern, attribute, ...) would add, with the same total and skip_attribute, and reads
// the size and time only of the entries it adds. name_pattern is a name with "*" and "?",
// without drive or directory. Nothing is added while count is limit or more (at most 512, as
// for ListDirectory); returns the number of entries that would have been added but for that
// limit. count < 0: "Subscript out of range" on the fatal path.
int ListDirectoryCopy(const platform::DirectoryCopy& copy, const std::string& name_pattern,
                      int16_t attribute, std::vector<std::string>& table, int16_t& count,
                      int32_t& total, int16_t skip_attribute = 0, int16_t limit = kListingLimit);

// The number of drives from C: on before the first invalid one (0 to 24).
int16_t CountDrives();

// Free bytes of the drive named by "X:" at the start of drive, else of the current drive; 0
// for a drive that is invalid or not ready.
int32_t FreeDiskBytes(const std::string& drive);

// Walks the path one component at a time from the current directory ("\" at the start: from
// the root), skipping every component that cannot be entered; then path holds the current
// directory reached without its drive (\TMP\WORK, or "\" at the root). A path holding ":" is
// left alone and changes nothing; so is path when the current drive has no directory (A:).
void ChangeDirectoryPath(std::string& path);

// Sorts table[first..last] ascending in byte order (unsigned code page 437 codes, a prefix
// first) by a shell sort. Nothing happens when first >= last; an index outside the table:
// "Subscript out of range" on the fatal path.
void ShellSortStrings(std::vector<std::string>& table, int16_t first, int16_t last);
