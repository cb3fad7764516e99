#pragma once
// One person's line of GEDCOM.txt, built from the records the export fetched for that person.
// Pure: no file, no screen, no table lookup; the export (temp_export.cpp) does the fetching in
// the order the database demands and hands the records in.
//
// The line, 972 characters before its line end, 21 fields each followed by ";":
//   1 identifier (5), 2 name part 1 (30), 3 name part 2 (40), 4 text 1 (60), 5 text 2 (60),
//   6 sex (1): the person's record unchanged, padding and all;
//   then for each family reference k = 1 to 5:
//   marriage text (76): "le " + marriage date (10) + " \x85 " + marriage place (60),
//   spouse name (70): the spouse's name collapsed and trimmed, padded or cut to 70,
//   family number (5): the reference zero-padded to five digits;
//   an unused reference gives 76, 70 and 5 spaces, a family without a known spouse 70 spaces
//   for the name.
#include <array>
#include <cstdint>
#include <string>

#include "export/database.h"

using PersonRecord = std::array<uint8_t, kPersonBytes>;
using FamilyRecord = std::array<uint8_t, kFamilyBytes>;

constexpr int kFamilyReferences = 5;
constexpr size_t kLineLength = 972;

// What the export fetched for one family reference of a person.
struct FamilySlot {
  bool used = false;  // the reference names a family of the tables, whose record is `family`
  FamilyRecord family{};
  bool has_spouse = false;  // the family names a spouse of the tables, whose record is `spouse`
  PersonRecord spouse{};
};
using FamilySlots = std::array<FamilySlot, kFamilyReferences>;

// Every run of spaces becomes one space, then one leading and one trailing space go.
// The caller's variable holds the result too.
std::string CollapseAndTrim(std::string& text);

// Five-digit number text of a five-character number field: the rightmost 5 characters of
// CollapseAndTrim("00000" + field). "12   " -> "00012".
std::string ZeroPaddedNumber(const std::string& field);

// The family number that reference k (1 to 5) of a person record names; 0 when it names none
// (a blank field, 0 or less) or a number beyond the tables, which has no entry.
int FamilyReference(const PersonRecord& person, int k);

// The spouse's person number in a family for this person: the husband for sex "F", the wife for
// "M" (exact, case-sensitive), each taken through the zero-padding rule; 0 for any other sex, a
// blank field or a number beyond the tables.
int SpouseNumber(const PersonRecord& person, const FamilyRecord& family);

// The name as the screen shows it and a spouse field holds it: name part 1, a space and name
// part 2, collapsed and trimmed.
std::string PersonName(const PersonRecord& person);

// The person's line, 972 characters, without its line end.
std::string ExportLine(const PersonRecord& person, const FamilySlots& slots);
