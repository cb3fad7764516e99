/*
 * Answers DOS drive, directory and file-search requests from the host file system, which appears
 * as drive C:. A view path is split by ParseViewPath and walked by ResolveDirectory, which looks
 * up its components among the 8.3 names that ReadViewDirectory gives the entries of a host
 * directory. FindFirst collects its whole result from a directory copy and FindNext hands it out
 * one record at a time. The current drive, the transfer area and the pending searches are shared
 * state; a search belongs to the transfer area set when it began, so FindNext needs that same area
 * set again.
 */
#include "platform/dos/dos_drive.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/dos/drive_letter.h"
#include "platform/host/ascii.h"
#include "platform/host/dos_host.h"

namespace platform {
namespace {

constexpr uint8_t kDriveNumberA = 1;  // 1-based numbering of services 36h and 47h
constexpr uint8_t kDriveNumberC = 3;
constexpr uint16_t kBytesPerSector = 512;
// At 64 sectors a cluster is 32768 bytes, so the biggest disk that can be reported is 65535 such
// clusters, just under 2 GB.
constexpr uint16_t kMaxSectorsPerCluster = 64;
constexpr uint32_t kMaxCount16 = 0xFFFF;

// Counted from 0, unlike the drive arguments of the services, so 1 is added wherever the two meet.
uint8_t g_current_drive = kDriveC;
FindRecord g_own_record{};
// Never null: SetDiskTransferArea puts the own record in place of a null pointer. The address is
// also the key of g_searches.
FindRecord* g_dta = &g_own_record;

DosStatus Ok() {
  return DosStatus{};
}
DosStatus Fail(DosError error) {
  return DosStatus{false, error};
}

// drive: 0 = current, 1 = A:, ... Only C: can be used; A: has no disk.
DosStatus CheckDrive(uint8_t drive) {
  // With A: current, drive 0 becomes 1 and fails as not ready, just as an explicit A: does.
  if (drive == 0) drive = static_cast<uint8_t>(g_current_drive + 1);
  if (drive == kDriveNumberA) return Fail(kDosDriveNotReady);
  if (drive == kDriveNumberC) return Ok();
  return Fail(kDosInvalidDrive);
}

// ---- Host directories seen through the view ----

struct ViewEntry {
  host::Entry info;
  std::string view_name;
};

// The entries of a host directory with their view names, in byte order of the host names
// (the order the view lists them in).
bool ReadViewDirectory(const std::string& dir, std::vector<ViewEntry>& out) {
  std::vector<host::Entry> entries;
  // Cleared before the read, so a caller that gets false holds an empty list and not the previous
  // one.
  out.clear();
  if (!host::ReadDirectory(dir, entries)) return false;
  // Sorted before the names are assigned, so the result does not depend on the order in which the
  // host lists the directory.
  std::sort(entries.begin(), entries.end(),
            [](const host::Entry& a, const host::Entry& b) { return a.name < b.name; });
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const host::Entry& e : entries) names.push_back(e.name);
  // Entries and view names are paired by index below, so this must give one name for each input,
  // in the same order.
  const std::vector<std::string> view_names = AssignViewNames(names);
  for (size_t i = 0; i < entries.size(); ++i)
    out.push_back(ViewEntry{std::move(entries[i]), view_names[i]});
  return true;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  // The root already ends in a slash; without this case its entries would become "//name".
  return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string HostParent(const std::string& dir) {
  const size_t slash = dir.rfind('/');
  // "/home/a" gives "/home", "/home" gives "/", and the root is its own parent.
  return slash == 0 || slash == std::string::npos ? "/" : dir.substr(0, slash);
}

std::string SingleViewName(const std::string& host_name) {
  const ShortName s = ShortNameOf(host_name);
  // With no neighbours to compare against, an alias takes number 1.
  return s.needs_alias ? AliasName(s, 1) : JoinShortName(s.base, s.extension);
}

// The view name of an entry of dir. In a directory that cannot be read (search permission
// only) the neighbours are unknown, and the name is formed on its own.
std::string ViewNameIn(const std::string& dir, const std::string& host_name) {
  std::vector<ViewEntry> entries;
  if (ReadViewDirectory(dir, entries))
    for (const ViewEntry& e : entries)
      if (e.info.name == host_name) return e.view_name;
  return SingleViewName(host_name);
}

bool IsValidRequest(std::string_view name) {
  // A request names one entry, so wildcards are refused, and so is a second dot: "A.B" passes,
  // "A.B.C" does not. ResolveDirectory deals with "." and ".." before it gets here.
  if (name.empty() || HasWildcards(name)) return false;
  const size_t dot = name.find('.');
  return dot == std::string_view::npos || name.find('.', dot + 1) == std::string_view::npos;
}

// The host path of the entry of dir that a requested name (any letter case, parts longer
// than 8.3 cut) names; a directory only when need_directory.
bool FindInDirectory(const std::string& dir, std::string_view request, bool need_directory,
                     std::string& host_path) {
  if (!IsValidRequest(request)) return false;
  // Both sides are compared in the blank-padded 11-character form, which evens out letter case and
  // overlong parts.
  const std::string wanted = FcbForm(request);
  std::vector<ViewEntry> entries;
  if (ReadViewDirectory(dir, entries)) {
    for (const ViewEntry& e : entries) {
      if (FcbForm(e.view_name) != wanted) continue;
      // The first match decides: a file of that name ends the lookup when a directory is needed.
      if (need_directory && !e.info.is_directory) return false;
      host_path = JoinHost(dir, e.info.name);
      return true;
    }
    // The directory was read, so a miss is final; the guesses below are only for one that cannot
    // be listed.
    return false;
  }
  // A directory that can be entered but not read: try the name as typed and in lower case.
  std::string upper;
  // The 8 + 3 form is taken apart again without its padding: "README  TXT" is tried as
  // "README.TXT" and then "readme.txt". A host name in mixed case is not found this way.
  for (char c : std::string_view(wanted).substr(0, 8))
    if (c != ' ') upper.push_back(c);
  std::string extension;
  for (char c : std::string_view(wanted).substr(8))
    if (c != ' ') extension.push_back(c);
  upper = JoinShortName(upper, extension);
  const std::string lower = LowerAscii(upper);
  for (const std::string& candidate : {upper, lower}) {
    host::Entry info;
    const std::string path = JoinHost(dir, candidate);
    if (host::Stat(path, info) && (!need_directory || info.is_directory)) {
      host_path = path;
      return true;
    }
  }
  return false;
}

// ---- View paths ----

struct ParsedPath {
  uint8_t drive = 0;  // 0 = current, 1 = A:, ...; 0xFF: not a letter
  bool absolute = false;
  std::vector<std::string> components;  // a single trailing separator adds none
};

ParsedPath ParseViewPath(std::string_view path) {
  ParsedPath p;
  if (path.size() >= 2 && path[1] == ':') {
    const int drive = DriveNumberOf(path[0]);
    // A character before the colon that is no drive letter gives 0xFF, which CheckDrive turns into
    // an invalid drive error.
    p.drive = drive >= 0 && drive < kDriveLetters ? static_cast<uint8_t>(drive + 1) : 0xFF;
    path.remove_prefix(2);
  }
  const auto is_separator = [](char c) { return c == '\\' || c == '/'; };
  if (!path.empty() && is_separator(path[0])) {
    p.absolute = true;
    path.remove_prefix(1);
  }
  if (path.empty()) return p;
  size_t start = 0;
  // Runs one step past the end so that the last component is stored too. "C:\GAMES\SAVE" gives
  // drive 3, absolute, and the components GAMES and SAVE.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || is_separator(path[i])) {
      p.components.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  // Only one trailing empty component goes. A doubled separator, as in "A\\B", leaves an empty one
  // in the list, and the callers refuse the path for it.
  if (p.components.back().empty()) p.components.pop_back();
  return p;
}

// Walks the first count components of a parsed path; host_dir is the directory reached.
DosStatus ResolveDirectory(const ParsedPath& p, size_t count, std::string& host_dir) {
  // The drive is checked before any directory is touched. On failure host_dir may hold a point
  // part-way along the path, so callers use it only when the status is ok.
  const DosStatus drive = CheckDrive(p.drive);
  if (!drive.ok) return drive;
  if (p.absolute) {
    host_dir.assign(1, '/');  // (assign: GCC 12 warns falsely on = "/")
  } else if (!host::WorkingDirectory(host_dir)) {
    return Fail(kDosPathNotFound);
  }
  for (size_t i = 0; i < count; ++i) {
    const std::string& c = p.components[i];
    if (c == ".") continue;
    if (c == "..") {
      // The root has no parent in the view, so going above it is an error and does not stay at the
      // root.
      if (host_dir == "/") return Fail(kDosPathNotFound);
      host_dir = HostParent(host_dir);
      continue;
    }
    std::string next;
    if (!FindInDirectory(host_dir, c, true, next)) return Fail(kDosPathNotFound);
    // Links resolved, as the working directory will read, so that ".." is the same parent.
    if (!host::RealPath(next, host_dir)) return Fail(kDosPathNotFound);
  }
  return Ok();
}

// ---- Find records ----

struct Found {
  uint8_t attribute = 0;
  uint16_t time = 0, date = 0;
  uint32_t size = 0;
  std::string name;
};

// A search in progress. The entries were read when it began, and next is the index of the one
// FindNext returns.
struct Search {
  std::vector<Found> entries;
  size_t next = 0;
  uint8_t drive = 0;  // 1 = A:
  std::string pattern11;
  uint8_t mask = 0;
};
// Keyed by record address, so searches with different transfer areas can be interleaved. One not
// run to its end stays here until FindFirst is called again with that area or the view is reset.
std::map<const FindRecord*, Search> g_searches;

void PutWord(FindRecord& r, size_t at, uint16_t v) {
  // Low byte first: 0x1234 is stored as 34 12.
  r[at] = static_cast<uint8_t>(v & 0xFF);
  r[at + 1] = static_cast<uint8_t>(v >> 8);
}

void FillRecord(FindRecord& r, uint8_t drive, std::string_view pattern11, uint8_t mask,
                const Found& f) {
  // Zeroing first also ends the name: at most kNameSize - 1 characters are copied below, so a zero
  // byte remains after them.
  r.fill(0);
  r[0] = drive;
  // The pattern occupies bytes 1 to 11 and the mask follows at 12, so it must not be longer than
  // 11 characters.
  std::copy(pattern11.begin(), pattern11.end(), r.begin() + 1);
  r[12] = mask;
  r[find_record::kAttribute] = f.attribute;
  PutWord(r, find_record::kTime, f.time);
  PutWord(r, find_record::kDate, f.date);
  PutWord(r, find_record::kSize, static_cast<uint16_t>(f.size & 0xFFFF));
  PutWord(r, find_record::kSize + 2, static_cast<uint16_t>(f.size >> 16));
  const size_t n = std::min(f.name.size(), find_record::kNameSize - 1);
  std::copy_n(f.name.begin(), n, r.begin() + find_record::kName);
}

void DosDateTime(int64_t mtime, uint16_t& date, uint16_t& time) {
  // The year field has 7 bits counted from 1980, so it ends at 2107. Times outside that range are
  // moved to the nearer limit, not wrapped; one that cannot be converted goes by its sign.
  static constexpr host::LocalTime kFirst{1980, 1, 1, 0, 0, 0};
  static constexpr host::LocalTime kLast{2107, 12, 31, 23, 59, 58};
  host::LocalTime t;
  if (!host::ToLocalTime(mtime, t))
    t = mtime < 0 ? kFirst : kLast;
  else if (t.year < kFirst.year)
    t = kFirst;
  else if (t.year > kLast.year)
    t = kLast;
  // Seconds are kept in steps of two: 13:45:30 packs as 13, 45 and 15, giving 0x6DAF. The date
  // 2024-03-05 packs as 44, 3 and 5, giving 0x5865.
  time = static_cast<uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
  date = static_cast<uint16_t>((t.year - 1980) << 9 | t.month << 5 | t.day);
}

// Directories carry 16, files 32 (archive); a host name beginning with "." adds 2 (hidden).
uint8_t AttributeOf(bool is_directory, const std::string& host_name, const std::string& view_name) {
  uint8_t attribute = is_directory ? kAttrDirectory : kAttrArchive;
  // The entries "." and ".." begin with a dot as well and would otherwise count as hidden.
  if (view_name != "." && view_name != ".." && !host_name.empty() && host_name[0] == '.')
    attribute |= kAttrHidden;
  return attribute;
}

Found MakeFound(const host::Entry& info, const std::string& view_name) {
  Found f;
  f.name = view_name;
  f.attribute = AttributeOf(info.is_directory, info.name, view_name);
  // DOS directory entries of directories carry no size.
  f.size = info.is_directory ? 0 : static_cast<uint32_t>(std::min<uint64_t>(info.size, 0xFFFFFFFF));
  DosDateTime(info.mtime, f.date, f.time);
  return f;
}

// Ordinary entries, plus those carrying any of the special bits asked for.
bool PassesMask(uint8_t attribute, uint16_t mask) {
  // The archive bit is left out, so plain files pass with any mask. One shared bit is enough: a
  // hidden directory passes when only directories are asked for.
  const uint8_t special = attribute & (kAttrHidden | kAttrSystem | kAttrVolume | kAttrDirectory);
  return special == 0 || (special & mask) != 0;
}

DirectoryCopy::Entry CopyEntry(const std::string& view_name, const std::string& host_name,
                               bool is_directory) {
  // The 11-character form is worked out once here, so that SearchReturns can match it against any
  // number of patterns.
  return DirectoryCopy::Entry{view_name, FcbForm(view_name), host_name,
                              AttributeOf(is_directory, host_name, view_name)};
}

// The entry's size and time as they are now; false when it has gone or changed its kind.
bool ReadFound(const DirectoryCopy& copy, const DirectoryCopy::Entry& e, Found& out) {
  const std::string path = e.view_name == "."    ? copy.host_dir
                           : e.view_name == ".." ? HostParent(copy.host_dir)
                                                 : JoinHost(copy.host_dir, e.host_name);
  host::Entry info;
  if (!host::Stat(path, info)) return false;
  // The attribute was fixed when the copy was made; an entry replaced by one of the other kind
  // counts as gone.
  if (info.is_directory != ((e.attribute & kAttrDirectory) != 0)) return false;
  // MakeFound derives the hidden bit from the host name, so the entry's own name is put in, not
  // whatever Stat left there.
  info.name = e.host_name;
  out = MakeFound(info, e.view_name);
  return true;
}

}  // namespace

void ResetDriveView() {
  // Pending searches go together with the transfer area they are keyed by. The host working
  // directory is not changed here.
  g_current_drive = kDriveC;
  g_dta = &g_own_record;
  g_own_record.fill(0);
  g_searches.clear();
}

DosStatus SelectCurrentDrive(uint8_t drive) {
  // A: can be selected although it has no disk; the not ready error comes from CheckDrive on later
  // use.
  if (drive != kDriveA && drive != kDriveC) return Fail(kDosInvalidDrive);
  g_current_drive = drive;
  return Ok();
}

uint8_t CurrentDrive() {
  return g_current_drive;
}

DosStatus GetCurrentDirectory(uint8_t drive, std::string& path) {
  const DosStatus status = CheckDrive(drive);
  if (!status.ok) return status;
  std::string cwd;
  if (!host::WorkingDirectory(cwd)) return Fail(kDosPathNotFound);
  // The result has no drive and no leading backslash, so the root gives an empty string. The
  // caller's path is written only on success.
  std::string result, dir = "/";
  size_t start = 1;
  while (start < cwd.size()) {
    size_t end = cwd.find('/', start);
    if (end == std::string::npos) end = cwd.size();
    const std::string name = cwd.substr(start, end - start);
    if (!name.empty()) {
      if (!result.empty()) result.push_back('\\');
      // Each name is looked up in its own parent: for "/a/b", "a" in "/" and then "b" in "/a". So
      // dir grows with host names while result grows with view names.
      result += ViewNameIn(dir, name);
      dir = JoinHost(dir, name);
    }
    start = end + 1;
  }
  path = result;
  return Ok();
}

DosStatus CurrentDirectoryString(std::string& text) {
  std::string path;
  const DosStatus status = GetCurrentDirectory(0, path);
  if (!status.ok) return status;
  text = DriveName(g_current_drive) + "\\" + path;
  return Ok();
}

CurrentDirectoryState CheckCurrentDirectory() {
  std::string cwd;
  host::WorkingDirectoryError why = host::WorkingDirectoryError::kNone;
  // Asks the host directly, so the answer is the same whichever drive is current.
  if (host::WorkingDirectory(cwd, &why)) return CurrentDirectoryState::kNamed;
  switch (why) {
    case host::WorkingDirectoryError::kRemoved:
      return CurrentDirectoryState::kRemoved;
    case host::WorkingDirectoryError::kTooLong:
      return CurrentDirectoryState::kPathTooLong;
    default:
      return CurrentDirectoryState::kUnknown;
  }
}

SavedPlace SaveCurrentPlace() {
  // The place is kept both as a host handle and as text, and the text stays empty if it cannot be
  // formed. Pass the result to RestorePlace, which releases the handle.
  SavedPlace place{g_current_drive, host::HoldWorkingDirectory(), ""};
  if (!CurrentDirectoryString(place.directory).ok) place.directory.clear();
  return place;
}

void RestorePlace(SavedPlace& place) {
  SelectCurrentDrive(place.drive);
  // The handle comes first, and the saved text is walked only if that fails.
  if (!host::ReturnToHeldDirectory(place.handle) && !place.directory.empty())
    ChangeDirectory(place.directory);
  host::ReleaseHeldDirectory(place.handle);
  // The released handle is dropped from the place, so it is not kept for another use.
  place = SavedPlace{place.drive, -1, ""};
}

DosStatus GetDiskFreeSpace(uint8_t drive, DiskFreeSpace& out) {
  const DosStatus status = CheckDrive(drive);
  if (!status.ok) return status;
  uint64_t free_bytes = 0, total_bytes = 0;
  if (!host::FreeSpace(".", free_bytes, total_bytes)) return Fail(kDosInvalidDrive);
  // The smallest cluster that lets the whole disk be counted in 16 bits, as a format would
  // choose it; a bigger disk is reported as the biggest that can be expressed.
  uint16_t sectors = 1;
  // For 1,000,000,000 bytes, 16 sectors would still need 122070 clusters, so it stops at 32 with
  // 61035. The limit of 64 ends the doubling on bigger disks, and the counts are then capped at
  // 65535.
  while (sectors < kMaxSectorsPerCluster &&
         total_bytes / (uint64_t{kBytesPerSector} * sectors) > kMaxCount16)
    sectors = static_cast<uint16_t>(sectors * 2);
  const uint64_t cluster = uint64_t{kBytesPerSector} * sectors;
  out.sectors_per_cluster = sectors;
  out.bytes_per_sector = kBytesPerSector;
  out.available_clusters =
      static_cast<uint16_t>(std::min<uint64_t>(free_bytes / cluster, kMaxCount16));
  out.total_clusters =
      static_cast<uint16_t>(std::min<uint64_t>(total_bytes / cluster, kMaxCount16));
  return Ok();
}

DosStatus ChangeDirectory(std::string_view path) {
  const ParsedPath p = ParseViewPath(path);
  // An empty path or a bare "C:" names no directory, while "\" is absolute and leads to the root.
  if (!p.absolute && p.components.empty()) return Fail(kDosPathNotFound);
  for (const std::string& c : p.components)
    if (c.empty()) return Fail(kDosPathNotFound);
  std::string host_dir;
  const DosStatus status = ResolveDirectory(p, p.components.size(), host_dir);
  if (!status.ok) return status;
  // Done only after the whole path has been resolved, so a bad path leaves the working directory
  // as it was. A drive letter in the path does not change the current drive.
  if (!host::ChangeWorkingDirectory(host_dir)) return Fail(kDosPathNotFound);
  return Ok();
}

DosStatus ViewPathToHostPath(std::string_view path, std::string& host_path) {
  const ParsedPath p = ParseViewPath(path);
  for (const std::string& c : p.components)
    if (c.empty()) return Fail(kDosPathNotFound);
  if (p.components.empty()) {
    if (!p.absolute) return Fail(kDosFileNotFound);
    return ResolveDirectory(p, 0, host_path);
  }
  const std::string& last = p.components.back();
  // The walk handles the dot names, which are not looked up as entries.
  if (last == "." || last == "..") return ResolveDirectory(p, p.components.size(), host_path);
  std::string dir;
  const DosStatus status = ResolveDirectory(p, p.components.size() - 1, dir);
  if (!status.ok) return status;
  // A missing last component gives file not found, a missing directory before it path not found.
  // The last one must exist, so this cannot form the path of a new file.
  if (!FindInDirectory(dir, last, false, host_path)) return Fail(kDosFileNotFound);
  return Ok();
}

void SetDiskTransferArea(FindRecord* record) {
  // Only the pointer is kept: the caller owns the record and must keep it alive while it is set.
  g_dta = record != nullptr ? record : &g_own_record;
}

FindRecord& DiskTransferArea() {
  return *g_dta;
}

DosStatus FindFirst(std::string_view pattern, uint16_t mask) {
  // The old search goes first, so after a failed FindFirst there is nothing for FindNext to
  // continue.
  g_searches.erase(g_dta);
  pattern = pattern.substr(0, pattern.find('\0'));
  // The separator stays with the directory: "C:\GAMES\*.EXE" splits into "C:\GAMES\" and "*.EXE",
  // and "C:*.*" into "C:" and "*.*".
  const size_t split = pattern.find_last_of("\\/:");
  const std::string_view directory =
      split == std::string_view::npos ? std::string_view() : pattern.substr(0, split + 1);
  const std::string_view name =
      split == std::string_view::npos ? pattern : pattern.substr(split + 1);

  DirectoryCopy copy;
  const DosStatus status = ReadDirectoryCopy(directory, copy);
  if (!status.ok) return status;
  Search search;
  search.drive = copy.drive;
  search.pattern11 = FcbForm(name);
  search.mask = static_cast<uint8_t>(mask);
  for (const DirectoryCopy::Entry& e : copy.entries) {
    Found f;
    // The host is asked for size and time only once the name and mask match; an entry that has
    // vanished meanwhile is left out.
    if (SearchReturns(e, search.pattern11, mask) && ReadFound(copy, e, f))
      search.entries.push_back(std::move(f));
  }

  // The transfer area is written only after a match, so a failed search leaves its content alone.
  if (search.entries.empty()) return Fail(kDosNoMoreFiles);
  FillRecord(*g_dta, search.drive, search.pattern11, search.mask, search.entries[0]);
  search.next = 1;
  g_searches[g_dta] = std::move(search);
  return Ok();
}

DosStatus FindNext() {
  const auto it = g_searches.find(g_dta);
  if (it == g_searches.end()) return Fail(kDosNoMoreFiles);
  Search& search = it->second;
  if (search.next >= search.entries.size()) {
    // A finished search is removed, so further calls fail at the lookup above until FindFirst
    // starts a new one.
    g_searches.erase(it);
    return Fail(kDosNoMoreFiles);
  }
  FillRecord(*g_dta, search.drive, search.pattern11, search.mask, search.entries[search.next++]);
  return Ok();
}

DosStatus ReadDirectoryCopy(std::string_view directory, DirectoryCopy& out) {
  out = DirectoryCopy{};
  const ParsedPath p = ParseViewPath(directory);
  for (const std::string& c : p.components)
    if (c.empty()) return Fail(kDosPathNotFound);
  std::string host_dir;
  const DosStatus status = ResolveDirectory(p, p.components.size(), host_dir);
  if (!status.ok) return status;
  std::vector<ViewEntry> entries;
  // A failed read is not yet an error, since the directory may still be entered; listed tells the
  // caller which it was.
  out.listed = ReadViewDirectory(host_dir, entries);

  out.drive = p.drive != 0 ? p.drive : static_cast<uint8_t>(g_current_drive + 1);
  out.host_dir = host_dir;
  out.entries.reserve(entries.size() + 2);
  host::Entry here, parent;
  // The root gets no "." and "..". Elsewhere they come first, ahead of the entries in host name
  // order, and this order is what the index of FillFindRecord counts.
  if (host_dir != "/" && host::Stat(host_dir, here) && host::Stat(HostParent(host_dir), parent)) {
    out.entries.push_back(CopyEntry(".", ".", true));
    out.entries.push_back(CopyEntry("..", "..", true));
  }
  // A directory that can be entered but not read still has its way up.
  if (!out.listed && out.entries.empty()) return Fail(kDosPathNotFound);
  for (const ViewEntry& e : entries)
    out.entries.push_back(CopyEntry(e.view_name, e.info.name, e.info.is_directory));
  return Ok();
}

bool SearchReturns(const DirectoryCopy::Entry& entry, std::string_view pattern11, uint16_t mask) {
  return PassesMask(entry.attribute, mask) && FcbMatches(pattern11, entry.name11);
}

DosStatus FillFindRecord(const DirectoryCopy& copy, size_t index, std::string_view pattern,
                         uint16_t mask, FindRecord& record) {
  Found f;
  // An index past the end and an entry that has gone give the same error, and the record is then
  // left untouched. The pattern and mask are only written into the record; nothing is matched
  // against them here.
  if (index >= copy.entries.size() || !ReadFound(copy, copy.entries[index], f))
    return Fail(kDosFileNotFound);
  FillRecord(record, copy.drive, FcbForm(pattern), static_cast<uint8_t>(mask), f);
  return Ok();
}

}  // namespace platform
