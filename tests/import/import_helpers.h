#pragma once
// Small GEDCOM texts written in the tests, and the fields of the records they give.
#include <string>

#include "import/gedcom_import.h"

namespace testimport {

// "0 HEAD" with the given CHAR line (none when empty), the records, "0 TRLR"; lines end in LF.
std::string Gedcom(const std::string& records, const std::string& charset = "UTF-8");

ImportResult Import(const std::string& bytes, const std::string& root = "");

// Imports Gedcom(records, charset), checking that it is done and that its tree holds
// (tests/support/tree_checks.h): every index in range, links the same from both sides.
ImportResult ImportTree(const std::string& records, const std::string& charset = "UTF-8");

// Record n (from 1) of the person (family) records, and a field of a record, as bytes.
std::string PersonBytes(const ImportResult& r, int n);
std::string FamilyBytes(const ImportResult& r, int n);
std::string Field(const std::string& record, size_t offset, size_t width);
// The field without its padding spaces, as UTF-8 (from code page 437).
std::string Text(const std::string& record, size_t offset, size_t width);

// Person record offsets.
constexpr size_t kId = 0, kName1 = 20, kName2 = 50, kText1 = 90, kText2 = 150, kRefs = 240,
                 kSex = 265;
// Family record offsets.
constexpr size_t kHusband = 5, kWife = 10, kDate = 15, kPlace = 25;

}  // namespace testimport
