/*
 * Loads the person and family indexes into memory and reads records through them: a caller's
 * number picks a table entry, and that entry gives the record's place in the data file. Each index
 * must be loaded before its record file is opened, because the index header holds the record
 * length. TheDatabase hands out one shared object, and each fetch overwrites that object's person
 * or family buffer. Bad files and bad numbers end in a fatal error, not in a return value.
 */
#include "export/database.h"

#include <algorithm>
#include <cstring>

#include "platform/host/fatal.h"
#include "platform/host/output_set.h"

const char* const kDatabaseBaseName = "GEDCOM";

namespace {

Database g_database;

// Reads two bytes, low byte first, as a signed number: FF FF gives -1, so counts and record
// numbers taken from a file can be negative and are checked after reading.
int16_t Int16At(const uint8_t* p) {
  return static_cast<int16_t>(p[0] | (p[1] << 8));
}

// Every failure closes the index file first: it is never left open behind a fatal error.
[[noreturn]] void FailIndex(platform::BinaryFile& file, const std::string& detail) {
  platform::CloseBinary(file);
  platform::Fatal("Illegal function call", file.name + detail);
}

[[noreturn]] void IndexTooShort(platform::BinaryFile& file, long long expected) {
  FailIndex(file, " is shorter than its header and tables say: " + std::to_string(file.size) +
                      " bytes, " + std::to_string(expected) + " expected");
}

void FetchInto(platform::RecordFile& records, const IndexTable& table, int number, uint8_t* buffer,
               size_t size, const char* what) {
  // Numbers start at 1. The upper bound is the table's capacity, not the count the index loaded.
  if (number < 1 || number > kTableEntries)
    platform::Fatal("Bad record number", std::string(what) + " number " + std::to_string(number) +
                                             " is outside the table of " + table.file_name);
  const int record = table.record_numbers[number];
  if (record < 1)
    platform::Fatal("Bad record number", table.file_name + " gives record number " +
                                             std::to_string(record) + " for " + what + " " +
                                             std::to_string(number));
  platform::ReadRecord(records, record, buffer, size);
}

}  // namespace

Database& TheDatabase() {
  return g_database;
}

// The record files are closed first, because the fresh object that replaces the old one knows
// nothing of them.
void CreateDatabaseTables() {
  CloseDatabase(g_database);
  g_database = Database{};
}

void LoadIndex(IndexTable& table, const std::string& file_name) {
  table = IndexTable{};
  platform::BinaryFile file = platform::OpenBinaryForRead(file_name);
  table.file_name = file.name;

  // The header and both tables in one read (the largest index that can matter: 32767 keys and
  // 1000 record numbers), then parsed from memory in file order.
  constexpr long long kLargestIndex = 6 + 13LL * 32767 + 2LL * kTableEntries;
  std::vector<uint8_t> bytes(static_cast<size_t>(std::min(file.size, kLargestIndex)));
  if (!platform::ReadBinary(file, bytes.data(), bytes.size()) || bytes.size() < 6)
    IndexTooShort(file, 6);
  const uint8_t* p = bytes.data();
  const int k = Int16At(p);
  const int length = Int16At(p + 2);
  int n = Int16At(p + 4);
  if (k < 0) FailIndex(file, ": the key count " + std::to_string(k) + " is negative");
  if (n < 0) FailIndex(file, ": the entry count " + std::to_string(n) + " is negative");
  // The count the file declares is kept before the cap: with 1200 entries declared, declared_count
  // is 1200 and count is 1000, and the last 200 are neither read nor required by the length check.
  table.declared_count = n;
  if (n > kTableEntries) n = kTableEntries;
  // Six header bytes, 13 for each key with its number, two for each record number: 2 keys and 3
  // entries need 6 + 26 + 6 = 38 bytes.
  const long long expected = 6 + 13LL * k + 2LL * n;
  if (static_cast<long long>(bytes.size()) < expected) IndexTooShort(file, expected);

  table.key_count = k;
  table.record_length = length;
  table.count = n;
  // One slot more than the keys, since they are numbered from 1; slot 0 stays empty.
  table.keys.assign(static_cast<size_t>(k) + 1, std::string());
  table.key_numbers.assign(static_cast<size_t>(k) + 1, 0);
  p += 6;
  // After the last key, p stands on the first record number, where the next loop starts.
  for (int i = 1; i <= k; ++i, p += kKeyBytes + 2) {
    table.keys[i].assign(reinterpret_cast<const char*>(p), kKeyBytes);
    table.key_numbers[i] = Int16At(p + kKeyBytes);
  }
  for (int i = 1; i <= n; ++i, p += 2) table.record_numbers[i] = Int16At(p);
  platform::CloseBinary(file);
}

void LoadPersonIndex(Database& db) {
  LoadIndex(db.persons, std::string(kDatabaseBaseName) + ".INX");
}

void OpenPersonRecords(Database& db) {
  db.person_records =
      platform::OpenRecordFile(std::string(kDatabaseBaseName) + ".DAT", db.persons.record_length);
}

void LoadFamilyIndex(Database& db) {
  LoadIndex(db.families, std::string(kDatabaseBaseName) + ".IFX");
}

void OpenFamilyRecords(Database& db) {
  db.family_records =
      platform::OpenRecordFile(std::string(kDatabaseBaseName) + ".DFT", db.families.record_length);
}

void OpenDatabase(Database& db) {
  // An import may be replacing the four files: they are opened while no import writes them, and
  // after one that was killed is completed, so that they are one whole database, old or new.
  // The record files stay open: a later import replaces their names, not what is read.
  platform::FolderLock lock;
  platform::OutputError interrupted;
  if (!platform::LockSetForReading(lock, "", &interrupted))
    platform::Fatal("Path/File access error", interrupted.file +
                                                  ": an interrupted import cannot be completed: " +
                                                  std::strerror(interrupted.code));
  LoadPersonIndex(db);
  OpenPersonRecords(db);
  LoadFamilyIndex(db);
  OpenFamilyRecords(db);
  platform::UnlockFolder(lock);
}

// Closes the record files only; the index tables stay loaded, and LoadIndex has already closed the
// index files.
void CloseDatabase(Database& db) {
  platform::CloseRecordFile(db.person_records);
  platform::CloseRecordFile(db.family_records);
}

void FetchPerson(Database& db, int i) {
  FetchInto(db.person_records, db.persons, i, db.person.data(), kPersonBytes, "person");
}

void FetchFamily(Database& db, int j) {
  FetchInto(db.family_records, db.families, j, db.family.data(), kFamilyBytes, "family");
}

// Blanks are skipped even between digits, one sign counts if it comes before them, and the first
// other character ends the number: "- 1 2A3" gives -12. A field without digits gives 0.
long NumberFieldValue(std::string_view field) {
  long value = 0;
  bool negative = false, sign_seen = false, digit_seen = false;
  for (char ch : field) {
    if (ch == ' ') continue;
    if (!sign_seen && !digit_seen && (ch == '-' || ch == '+')) {
      negative = ch == '-';
      sign_seen = true;
      continue;
    }
    if (ch < '0' || ch > '9') break;
    digit_seen = true;
    // Digits are dropped once the value reaches 1000000, so a long field can't overflow:
    // "123456789" gives 1234567.
    if (value < 1000000) value = value * 10 + (ch - '0');
  }
  return negative ? -value : value;
}
