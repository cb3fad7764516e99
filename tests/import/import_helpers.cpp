/*
 * Wraps test records in a minimal GEDCOM header and trailer, imports them in memory, and cuts the
 * resulting images into fixed-size records and fields. Record numbers start at 1, while field
 * offsets start at 0 within a record.
 */
#include "tests/import/import_helpers.h"

#include "platform/host/cp437.h"

namespace testimport {

std::string Gedcom(const std::string& records, const std::string& charset) {
  std::string s = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n";
  if (!charset.empty()) s += "1 CHAR " + charset + "\n";
  return s + records + "0 TRLR\n";
}

ImportResult Import(const std::string& bytes, const std::string& root) {
  ImportOptions options;
  options.root = root;
  return ImportGedcom(bytes, options);
}

std::string PersonBytes(const ImportResult& r, int n) {
  // Record 2 starts at byte 266. A number beyond the image makes substr throw.
  return r.images.dat.substr(static_cast<size_t>(n - 1) * 266, 266);
}

std::string FamilyBytes(const ImportResult& r, int n) {
  return r.images.dft.substr(static_cast<size_t>(n - 1) * 160, 160);
}

std::string Field(const std::string& record, size_t offset, size_t width) {
  return record.substr(offset, width);
}

std::string Text(const std::string& record, size_t offset, size_t width) {
  std::string s = record.substr(offset, width);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return platform::Cp437ToUtf8(s);
}

}  // namespace testimport
