#include "export/export_line.h"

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

std::string ReferenceText(const PersonRecord& person, int k) {
  return FieldText(person, kFamilyRefs + static_cast<size_t>(k - 1) * kRefSize, kRefSize);
}

void AppendField(std::string& line, const std::string& field) {
  line += field;
  line += ';';
}

}  // namespace

std::string CollapseAndTrim(std::string& text) {
  CollapseSpaces(text);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string ZeroPaddedNumber(const std::string& field) {
  std::string padded = "00000" + field;
  CollapseAndTrim(padded);
  return padded.substr(padded.size() - kFamilyNumberWidth);
}

int FamilyReference(const PersonRecord& person, int k) {
  return TableNumber(NumberFieldValue(ReferenceText(person, k)));
}

int SpouseNumber(const PersonRecord& person, const FamilyRecord& family) {
  if (person[kSex] == 'F')
    return TableNumber(
        NumberFieldValue(ZeroPaddedNumber(FieldText(family, kHusband, kNumberSize))));
  if (person[kSex] == 'M')
    return TableNumber(NumberFieldValue(ZeroPaddedNumber(FieldText(family, kWife, kNumberSize))));
  return 0;
}

std::string PersonName(const PersonRecord& person) {
  std::string name =
      FieldText(person, kName1, kName1Size) + " " + FieldText(person, kName2, kName2Size);
  return CollapseAndTrim(name);
}

std::string ExportLine(const PersonRecord& person, const FamilySlots& slots) {
  std::string line;
  line.reserve(kLineLength + 2);
  AppendField(line, FieldText(person, kIdentifier, kIdentifierSize));
  AppendField(line, FieldText(person, kName1, kName1Size));
  AppendField(line, FieldText(person, kName2, kName2Size));
  AppendField(line, FieldText(person, kText1, kText1Size));
  AppendField(line, FieldText(person, kText2, kText2Size));
  AppendField(line, FieldText(person, kSex, 1));
  for (int k = 1; k <= kFamilyReferences; ++k) {
    const FamilySlot& slot = slots[static_cast<size_t>(k - 1)];
    if (!slot.used) {
      AppendField(line, std::string(kMarriageWidth, ' '));
      AppendField(line, std::string(kSpouseWidth, ' '));
      AppendField(line, std::string(kFamilyNumberWidth, ' '));
      continue;
    }
    AppendField(line, "le " + FieldText(slot.family, kMarriageDate, kMarriageDateSize) + " \x85 " +
                          FieldText(slot.family, kMarriagePlace, kMarriagePlaceSize));
    std::string spouse_name = slot.has_spouse ? PersonName(slot.spouse) : std::string();
    spouse_name.resize(kSpouseWidth, ' ');
    AppendField(line, spouse_name);
    AppendField(line, ZeroPaddedNumber(ReferenceText(person, k)));
  }
  return line;
}
