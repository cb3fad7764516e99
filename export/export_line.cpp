#include "export/export_line.h"

#include <algorithm>
#include <string_view>

#include "tools/text_fields.h"

namespace {

// Record layout (byte offset, size).
constexpr size_t kIdentifier = 0, kIdentifierSize = 5;
constexpr size_t kName1 = 20, kName1Size = 30;
constexpr size_t kName2 = 50, kName2Size = 40;
constexpr size_t kText1 = 90, kText1Size = 60;
constexpr size_t kText2 = 150, kText2Size = 60;
constexpr size_t kFamilyRefs = 240, kRefSize = 5;
constexpr size_t kSex = 265;
constexpr size_t kHusband = 5, kWife = 10, kNumberSize = 5;
constexpr size_t kMarriageDate = 15, kMarriageDateSize = 10;
constexpr size_t kMarriagePlace = 25, kMarriagePlaceSize = 60;

constexpr size_t kMarriageWidth = 76, kSpouseWidth = 70, kFamilyNumberWidth = 5;

// A family number, husband or wife beyond the tables has no entry: it counts as none.
int TableNumber(long value) {
  return value > 0 && value <= kTableEntries ? static_cast<int>(value) : 0;
}

template <size_t N>
std::string_view Bytes(const std::array<uint8_t, N>& record, size_t offset, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(record.data()) + offset, size);
}

std::string_view ReferenceText(const PersonRecord& person, int k) {
  return Bytes(person, kFamilyRefs + static_cast<size_t>(k - 1) * kRefSize, kRefSize);
}

// The line is built in place, field by field, without intermediate strings: it is made a
// thousand times a run.
void AppendField(std::string& line, std::string_view field) {
  line.append(field);
  line += ';';
}

void AppendSpaces(std::string& line, size_t width) {
  line.append(width, ' ');
  line += ';';
}

// Name part 1, a space and name part 2, collapsed and trimmed, appended to `into` (what stands
// before does not take part in the collapse).
void AppendPersonName(std::string& into, const PersonRecord& person) {
  const size_t start = into.size();
  std::string_view parts[] = {Bytes(person, kName1, kName1Size), " ",
                              Bytes(person, kName2, kName2Size)};
  for (std::string_view part : parts)
    for (char ch : part) {
      if (ch == ' ' && (into.size() == start || into.back() == ' ')) continue;
      into += ch;
    }
  if (into.size() > start && into.back() == ' ') into.pop_back();
}

// The zero-padding rule over a five-character field: the rightmost five characters of
// "00000" + field collapsed and trimmed.
std::string_view ZeroPadded(std::string_view field, char (&buffer)[10]) {
  size_t n = 0;
  for (char ch : std::string_view("00000")) buffer[n++] = ch;
  for (char ch : field.substr(0, 5)) {
    if (ch == ' ' && buffer[n - 1] == ' ') continue;
    buffer[n++] = ch;
  }
  if (buffer[n - 1] == ' ') --n;  // the text starts with "0": only the end can be a space
  return std::string_view(buffer + n - kFamilyNumberWidth, kFamilyNumberWidth);
}

}  // namespace

std::string CollapseAndTrim(std::string& text) {
  CollapseSpaces(text);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ZeroPaddedNumber(const std::string& field) {
  char buffer[10];
  return std::string(ZeroPadded(field, buffer));
}

int FamilyReference(const PersonRecord& person, int k) {
  return TableNumber(NumberFieldValue(ReferenceText(person, k)));
}

int SpouseNumber(const PersonRecord& person, const FamilyRecord& family) {
  const size_t field = person[kSex] == 'F' ? kHusband : person[kSex] == 'M' ? kWife : 0;
  if (field == 0) return 0;
  char buffer[10];
  return TableNumber(NumberFieldValue(ZeroPadded(Bytes(family, field, kNumberSize), buffer)));
}

std::string PersonName(const PersonRecord& person) {
  std::string name;
  name.reserve(kName1Size + 1 + kName2Size);
  AppendPersonName(name, person);
  return name;
}

std::string ExportLine(const PersonRecord& person, const FamilySlots& slots) {
  std::string line;
  line.reserve(kLineLength + 2);
  AppendField(line, Bytes(person, kIdentifier, kIdentifierSize));
  AppendField(line, Bytes(person, kName1, kName1Size));
  AppendField(line, Bytes(person, kName2, kName2Size));
  AppendField(line, Bytes(person, kText1, kText1Size));
  AppendField(line, Bytes(person, kText2, kText2Size));
  AppendField(line, Bytes(person, kSex, 1));
  for (int k = 1; k <= kFamilyReferences; ++k) {
    const FamilySlot& slot = slots[static_cast<size_t>(k - 1)];
    if (!slot.used) {
      AppendSpaces(line, kMarriageWidth);
      AppendSpaces(line, kSpouseWidth);
      AppendSpaces(line, kFamilyNumberWidth);
      continue;
    }
    line += "le ";
    line += Bytes(slot.family, kMarriageDate, kMarriageDateSize);
    line += " \x85 ";
    AppendField(line, Bytes(slot.family, kMarriagePlace, kMarriagePlaceSize));
    const size_t name_start = line.size();
    if (slot.has_spouse) AppendPersonName(line, slot.spouse);
    line.resize(std::min(line.size(), name_start + kSpouseWidth));
    line.append(name_start + kSpouseWidth - line.size(), ' ');
    line += ';';
    char buffer[10];
    AppendField(line, ZeroPadded(ReferenceText(person, k), buffer));
  }
  return line;
}
