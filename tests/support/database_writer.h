#pragma once
// Builds database files byte for byte, for tests, fixtures and the bundled sample.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testdb {

// Each text is padded with spaces to its field width (or cut); `raw` fields are taken as given.
struct Person {
  std::string id;                   // 5
  std::string name1;                // 30
  std::string name2;                // 40
  std::string text1;                // 60
  std::string text2;                // 60
  std::array<std::string, 5> refs;  // 5 each: family numbers written from the left
  std::string sex;                  // 1: "F", "M", ...
};

struct Family {
  std::string husband;  // 5
  std::string wife;     // 5
  std::string date;     // 10
  std::string place;    // 60
};

// Field padded with spaces (or cut) to width.
std::string Pad(const std::string& text, size_t width);

// A person record of record_length bytes (the bytes beyond 266 are filled with spaces).
std::string PersonRecord(const Person& p, int record_length = 266);
std::string FamilyRecord(const Family& f, int record_length = 160);

// An index file: header (K, L, N), K keys of 11 bytes + a number, then the record numbers.
// entry_count is written in the header as given; all record_numbers are written after the keys.
std::string IndexFile(int16_t key_count, int16_t record_length, int16_t entry_count,
                      const std::vector<int16_t>& record_numbers);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);  // "" when missing

// A consistent database in dir: person i is record i of GEDCOM.DAT, family j record j of
// GEDCOM.DFT, one key per index.
void WriteDatabase(const std::string& dir, const std::vector<Person>& persons,
                   const std::vector<Family>& families, int person_record_length = 266,
                   int family_record_length = 160);

// Index entries 1..n pointing at records 1..n.
std::vector<int16_t> Identity(int n);

}  // namespace testdb
