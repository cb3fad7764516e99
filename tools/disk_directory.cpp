/*
 * Turns the raw records of DOS searches into fixed 40-column lines, collects them in 1-based
 * tables, sorts such tables, and answers questions about drives and the current directory. A
 * listing comes either from a live search or from a directory copy read beforehand; both end in
 * AddFoundEntry, which filters a record, adds its size to the total and stores the line built by
 * EntryLine. The caller owns table, count and total, so successive calls extend one listing.
 */
#include "tools/disk_directory.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_letter.h"
#include "platform/host/fatal.h"
#include "tools/text_fields.h"

namespace {

namespace fr = platform::find_record;

constexpr char kEntryTemplate[] = "                       00/00/00 00:00   ";
constexpr size_t kPatternBuffer = 128;  // the pattern goes to the search zero-terminated
constexpr uint32_t kFirstSizeInK = 100000000;
constexpr int16_t kVolumeLabel = 8;
constexpr int16_t kDirectories = 16;

// The record holds its words low byte first: bytes 0x67 0x1E give 0x1E67.
uint16_t Word(const platform::FindRecord& r, size_t at) {
  return static_cast<uint16_t>(r[at] | r[at + 1] << 8);
}

// value + 100 in decimal, last two characters: 5 -> "05".
std::string TwoDigits(int value) {
  const std::string s = std::to_string(value + 100);
  return s.substr(s.size() - 2);
}

std::string SizeColumn(uint32_t size) {
  if (size >= kFirstSizeInK) return AlignRight(std::to_string(size / 1024) + "K", 9);
  return AlignRight(std::to_string(size), 9);
}

// The name bytes of the record in the 12 columns of an entry line: the extension (with its
// ".") moved to columns 9-12, leading blanks dropped.
std::string NameColumns(const platform::FindRecord& record) {
  std::string name(12, ' ');
  for (size_t i = 0; i < name.size(); ++i) {
    const uint8_t c = record[fr::kName + i];
    // A zero byte ends a short name and leaves the remaining columns blank; a name of 12
    // characters needs none.
    if (c == 0) break;
    name[i] = static_cast<char>(c);
  }
  // "README.TXT" becomes "README  .TXT". For ".." the dot is at 0, so everything moves to column 9
  // and the trim below brings it back as "..  ".
  const size_t dot = name.find('.');
  if (dot != std::string::npos) {
    std::string extension = name.substr(dot, 4);
    extension.resize(4, ' ');
    for (size_t i = dot; i < 8; ++i) name[i] = ' ';
    name.replace(8, 4, extension);
  }
  const size_t first = name.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : name.substr(first);
}

[[noreturn]] void SubscriptOutOfRange(const std::string& detail) {
  platform::Fatal("Subscript out of range", detail);
}

void AddToTotal(int32_t& total, uint32_t size) {
  // Added in 64 bits, because total plus an unsigned 32-bit size can leave the int32_t range
  // before the clamp.
  const long long sum = static_cast<long long>(total) + size;
  total = static_cast<int32_t>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

void AddFoundEntry(const platform::FindRecord& record, int16_t attribute, int16_t skip,
                   std::vector<std::string>& table, int16_t& count, int32_t& total) {
  if (count >= kListingLimit) return;
  // A DOS search for directories or hidden files returns ordinary files as well, so the wanted
  // bits are tested here; attribute 0 asks for no bit and passes every record.
  if ((record[fr::kAttribute] & attribute) != attribute) return;
  if ((record[fr::kAttribute] & skip) != 0) return;
  uint32_t size = 0;
  const std::string line = EntryLine(record, attribute, &size);
  if (attribute != kVolumeLabel && attribute != kDirectories) AddToTotal(total, size);
  if (line.empty()) return;
  // Raised before the store, so the first line goes to element 1.
  ++count;
  if (table.size() <= static_cast<size_t>(count)) table.resize(static_cast<size_t>(count) + 1);
  table[static_cast<size_t>(count)] = line;
}

}  // namespace

std::string EntryLine(const platform::FindRecord& record, int16_t attribute, uint32_t* size) {
  *size = static_cast<uint32_t>(Word(record, fr::kSize)) |
          static_cast<uint32_t>(Word(record, fr::kSize + 2)) << 16;
  const std::string name = NameColumns(record);
  // NameColumns pads an extension to four characters, hence the three blanks. *size is already set
  // when this returns.
  if (name == ".   ") return "";  // the current directory's own entry

  const uint16_t time = Word(record, fr::kTime), date = Word(record, fr::kDate);
  std::string line = kEntryTemplate;
  // Replaces as many characters as it inserts, so the later columns keep their places and a short
  // name leaves the template's blanks.
  line.replace(0, std::min<size_t>(name.size(), 12), name, 0, 12);
  if (attribute == kVolumeLabel)
    line.replace(12, 9, "    [VOL]");
  else if (attribute == kDirectories)
    line.replace(12, 9, "    [REP]");
  else
    line.replace(12, 9, SizeColumn(*size));
  // A DOS date packs the day in bits 0-4, the month in bits 5-8 and the years since 1980 above
  // them: 7783 gives 7, 3 and 15, shown as 07/03/95.
  line.replace(23, 2, TwoDigits(date & 31));
  line.replace(26, 2, TwoDigits(date >> 5 & 15));
  // Only the last two digits are kept: 15 gives 195 and "95", 20 gives 200 and "00".
  line.replace(29, 2, TwoDigits((date >> 9) + 180));
  line.replace(32, 2, TwoDigits(time >> 11));
  line.replace(35, 2, TwoDigits(time >> 5 & 63));
  // This mark follows the attribute asked for, while the next one reads the record itself.
  line[38] = attribute >= 2 && attribute <= 6 ? 'H' : '.';
  line[39] = record[fr::kAttribute] >= 32 ? 'A' : '.';
  return line;
}

void ListDirectory(const std::string& pattern, int16_t attribute, std::vector<std::string>& table,
                   int16_t& count, int32_t& total, int16_t skip_attribute) {
  if (count < 0) SubscriptOutOfRange("ListDirectory: count " + std::to_string(count));
  // Static, because the disk transfer area still points at it after the return.
  static platform::FindRecord record;
  platform::SetDiskTransferArea(&record);
  char buffer[kPatternBuffer] = {};
  // At most 127 characters go into the zeroed buffer, so its last byte stays the terminator.
  pattern.copy(buffer, kPatternBuffer - 1);

  platform::DosStatus found = platform::FindFirst(buffer, static_cast<uint16_t>(attribute));
  if (found.ok) AddFoundEntry(record, attribute, skip_attribute, table, count, total);
  // FindNext refills the same record, so each one is turned into a line before the next call.
  while (found.ok && count < kListingLimit) {
    found = platform::FindNext();
    if (found.ok) AddFoundEntry(record, attribute, skip_attribute, table, count, total);
  }
}

int ListDirectoryCopy(const platform::DirectoryCopy& copy, const std::string& name_pattern,
                      int16_t attribute, std::vector<std::string>& table, int16_t& count,
                      int32_t& total, int16_t skip_attribute, int16_t limit) {
  if (count < 0) SubscriptOutOfRange("ListDirectoryCopy: count " + std::to_string(count));
  limit = std::min(limit, kListingLimit);
  const std::string pattern11 = platform::FcbForm(name_pattern);
  const uint16_t mask = static_cast<uint16_t>(attribute);
  platform::FindRecord record;
  int left_out = 0;
  for (size_t i = 0; i < copy.entries.size(); ++i) {
    const platform::DirectoryCopy::Entry& entry = copy.entries[i];
    if (entry.view_name == ".") continue;  // the current directory's own entry: never listed
    // The entries that AddFoundEntry would drop are left before their sizes are read.
    if (!platform::SearchReturns(entry, pattern11, mask)) continue;
    // Tested before the limit, so that left_out counts only entries that these filters let
    // through.
    if ((entry.attribute & attribute) != attribute || (entry.attribute & skip_attribute) != 0)
      continue;
    if (count >= limit) {
      ++left_out;
      continue;
    }
    // Comes after the limit test, so nothing is read for an entry that has no room; a failed read
    // drops the entry without counting it.
    if (!platform::FillFindRecord(copy, i, name_pattern, mask, record).ok) continue;
    AddFoundEntry(record, attribute, skip_attribute, table, count, total);
  }
  return left_out;
}

int16_t CountDrives() {
  int16_t drives = 0;
  for (uint8_t drive = 3; drive <= 26; ++drive) {  // C: to Z:
    platform::DiskFreeSpace space;
    // The first failure ends the count: with C: and D: valid and E: not, the answer is 2 even if
    // F: exists.
    if (!platform::GetDiskFreeSpace(drive, space).ok) break;
    ++drives;
  }
  return drives;
}

int32_t FreeDiskBytes(const std::string& drive) {
  uint8_t number = 0;  // the current drive
  if (drive.size() >= 2 && drive[1] == ':') {
    number = static_cast<uint8_t>(platform::DriveNumberOf(drive[0]) + 1);  // A: = 1
  }
  platform::DiskFreeSpace space;
  if (!platform::GetDiskFreeSpace(number, space).ok) return 0;
  // The first factor is widened so that the whole product is 64-bit: 128 * 512 * 60000 is
  // 3932160000, which the return below cuts to 2147483647.
  const unsigned long long bytes = static_cast<unsigned long long>(space.sectors_per_cluster) *
                                   space.bytes_per_sector * space.available_clusters;
  return static_cast<int32_t>(std::min<unsigned long long>(bytes, INT32_MAX));
}

void ChangeDirectoryPath(std::string& path) {
  if (path.find(':') != std::string::npos) return;
  std::string rest = path;
  if (!rest.empty() && rest[0] == '\\') {
    platform::ChangeDirectory("\\");
    rest.erase(0, 1);
  }
  // The added "\" gives the last component an end too: "TMP\WORK" becomes "TMP\WORK\" and is
  // entered as TMP, then WORK. An empty rest is then a lone "\", which skips the loop.
  rest += '\\';
  while (rest.size() > 1) {
    const size_t end = rest.find('\\');
    platform::ChangeDirectory(std::string_view(rest).substr(0, end));  // failures are skipped
    rest.erase(0, end + 1);
  }
  std::string current;
  // The first two characters, drive letter and colon, are cut off; on failure path keeps the
  // caller's text.
  if (platform::CurrentDirectoryString(current).ok) path = current.substr(2);
}

void ShellSortStrings(std::vector<std::string>& table, int16_t first, int16_t last) {
  // Comes before the range check, so an empty listing (1 to 0) is accepted.
  if (first >= last) return;
  if (first < 1 || static_cast<size_t>(last) >= table.size())
    SubscriptOutOfRange("ShellSortStrings: slice " + std::to_string(first) + " to " +
                        std::to_string(last) + " of a table of " +
                        std::to_string(table.empty() ? 0 : table.size() - 1) + " lines");
  // Eight lines give the gaps 4, 2 and 1. The last pass, with gap 1, is a plain insertion sort and
  // settles the final order.
  int gap = last - first + 1;
  while (gap > 1) {
    gap /= 2;
    for (int i = first; i <= last - gap; ++i) {
      // std::string compares its characters as unsigned char: code page 437 code order.
      for (int j = i; j >= first && table[j].compare(table[j + gap]) > 0; j -= gap)
        std::swap(table[j], table[j + gap]);
    }
  }
}
