/*
 * Lays out person and family records as fixed-width text and their indexes as 16-bit numbers, then
 * writes the four files of a database. WriteDatabase joins the records in the order given and
 * pairs each data file with an index built from Identity, so entry i leads to record i. Fields
 * have no separators: a reader finds them by offset alone, so a changed width shifts all that
 * follow.
 */
#include "tests/support/database_writer.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testdb {
namespace {

// Low byte first, whatever the machine: 266 (0x010A) becomes 0A 01.
void PutInt16(std::string& out, int16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

std::string Fill(std::string record, int record_length) {
  // Also cuts, so a record_length below the layout's own size loses the last fields.
  record.resize(static_cast<size_t>(record_length), ' ');
  return record;
}

}  // namespace

std::string Pad(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

std::string PersonRecord(const Person& p, int record_length) {
  // The widths add up to 240 before the refs; five refs of 5 reach 265, and the sex is the last
  // byte of 266.
  std::string r;
  r += Pad(p.id, 5);
  r += std::string(15, ' ');
  r += Pad(p.name1, 30);
  r += Pad(p.name2, 40);
  r += Pad(p.text1, 60);
  r += Pad(p.text2, 60);
  r += std::string(30, ' ');
  for (const auto& ref : p.refs) r += Pad(ref, 5);
  r += Pad(p.sex, 1);
  return Fill(r, record_length);
}

std::string FamilyRecord(const Family& f, int record_length) {
  // 5 + 5 + 5 + 10 + 60 + 75 bytes make the default length of 160.
  std::string r;
  r += std::string(5, ' ');
  r += Pad(f.husband, 5);
  r += Pad(f.wife, 5);
  r += Pad(f.date, 10);
  r += Pad(f.place, 60);
  r += std::string(75, ' ');
  return Fill(r, record_length);
}

std::string IndexFile(int16_t key_count, int16_t record_length, int16_t entry_count,
                      const std::vector<int16_t>& record_numbers) {
  std::string out;
  PutInt16(out, key_count);
  PutInt16(out, record_length);
  PutInt16(out, entry_count);
  // Each key takes 13 bytes, so with one key the record numbers start at offset 19, after the
  // 6-byte header.
  for (int k = 1; k <= key_count; ++k) {
    out += Pad("KEY" + std::to_string(k), 11);
    PutInt16(out, static_cast<int16_t>(k));
  }
  for (int16_t r : record_numbers) PutInt16(out, r);
  return out;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::vector<int16_t> Identity(int n) {
  std::vector<int16_t> v;
  for (int i = 1; i <= n; ++i) v.push_back(static_cast<int16_t>(i));
  return v;
}

void WriteDatabase(const std::string& dir, const std::vector<Person>& persons,
                   const std::vector<Family>& families, int person_record_length,
                   int family_record_length) {
  std::string dat, dft;
  for (const auto& p : persons) dat += PersonRecord(p, person_record_length);
  for (const auto& f : families) dft += FamilyRecord(f, family_record_length);
  // Counts and record numbers are 16-bit and signed, so a database can hold at most 32767 of each
  // kind.
  const auto np = static_cast<int16_t>(persons.size());
  const auto nf = static_cast<int16_t>(families.size());
  WriteBytes(dir + "/GEDCOM.INX",
             IndexFile(1, static_cast<int16_t>(person_record_length), np, Identity(np)));
  WriteBytes(dir + "/GEDCOM.DAT", dat);
  WriteBytes(dir + "/GEDCOM.IFX",
             IndexFile(1, static_cast<int16_t>(family_record_length), nf, Identity(nf)));
  WriteBytes(dir + "/GEDCOM.DFT", dft);
}

}  // namespace testdb
