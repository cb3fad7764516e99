#pragma once
// The genealogy database this step reads: two index files (persons GEDCOM.INX, families
// GEDCOM.IFX) loaded into record-number tables, and two record files (GEDCOM.DAT, GEDCOM.DFT)
// from which single records are fetched by person or family number into one buffer each.
//
// Index file, little-endian:
//   0  int16 key count K
//   2  int16 record length L of the matching record file
//   4  int16 entry count N
//   6  K x (11-byte key, int16 key number)
//   6 + 13K  N x int16 record number (entry i: record of person/family number i)
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/files.h"

constexpr int kTableEntries = 1000;
constexpr size_t kPersonBytes = 266;
constexpr size_t kFamilyBytes = 160;
constexpr int kKeyBytes = 11;

struct IndexTable {
  std::string file_name;
  int key_count = 0;
  std::vector<std::string> keys;     // 1..K (entry 0 unused)
  std::vector<int16_t> key_numbers;  // 1..K
  int record_length = 0;
  int count = 0;           // N, at most 1000
  int declared_count = 0;  // N as the header gives it: above `count` when the index is cut
  std::array<int16_t, kTableEntries + 1> record_numbers{};  // 1..1000, 0 where never filled
};

struct Database {
  IndexTable persons;
  IndexTable families;
  platform::RecordFile person_records;
  platform::RecordFile family_records;
  std::array<uint8_t, kPersonBytes> person{};  // the single person record buffer
  std::array<uint8_t, kFamilyBytes> family{};  // the single family record buffer
};

// The process-wide database, and its creation (empty tables, all entries 0, no file open).
Database& TheDatabase();
void CreateDatabaseTables();

extern const char* const kDatabaseBaseName;  // "GEDCOM"

// Loads an index file. A missing file is "File not found"; a file shorter than its header and
// tables, or a negative key or entry count, is "Illegal function call" with what is wrong.
void LoadIndex(IndexTable& table, const std::string& file_name);

void LoadPersonIndex(Database& db);
void OpenPersonRecords(Database& db);
void LoadFamilyIndex(Database& db);
void OpenFamilyRecords(Database& db);
// The four above, in that order, with no import writing the files meanwhile (one whole
// database, old or new; an import that was killed while putting its files in place is
// completed first).
void OpenDatabase(Database& db);
void CloseDatabase(Database& db);

// Fetches the record of person number i (family number j) into the single buffer.
// A table entry below 1 is "Bad record number".
void FetchPerson(Database& db, int i);
void FetchFamily(Database& db, int j);

// The value of a number field: the decimal number written in it, spaces ignored, stopping at
// the first other character; 0 for a field without digits. Values of 0 or less mean none.
long NumberFieldValue(std::string_view field);
