#pragma once
// The four database files, byte for byte, from a numbered tree: person index GEDCOM.INX,
// person records GEDCOM.DAT, family index GEDCOM.IFX, family records GEDCOM.DFT. Integers are
// little-endian; texts are code page 437, padded with spaces; bytes that the export step does
// not read are spaces.
#include <cstddef>
#include <string>

#include "import/cp437_text.h"
#include "import/family_graph.h"
#include "import/numbering.h"

constexpr int kPersonRecordLength = 266;
constexpr int kFamilyRecordLength = 160;
constexpr int kFamilyReferences = 5;
// Where the two name fields lie in a person record, and their widths.
constexpr size_t kSurnameField = 20, kSurnameWidth = 30, kGivenField = 50, kGivenWidth = 40;

struct DatabaseImages {
  std::string inx, dat, ifx, dft;
};

// What writing the records left out or changed.
struct RecordCounts {
  long names_cut = 0;  // name parts longer than their field
  long texts_cut = 0;  // person texts and marriage places longer than their field
  Cp437Counts characters;
  IssueList dates_not_understood;
  long references_beyond_five = 0;  // family references that did not fit a person's five
  long persons_beyond_five = 0;
};

// Person record (266): number (5), 15 blanks, surname in upper case (30), given names (40),
// birth or baptism text (60), death or burial text (60), 30 blanks, family references 1-5
// (5 each), sex. Family record (160): 5 blanks, husband (5), wife (5), marriage date text (10),
// marriage place (60), 75 blanks. Numbers are written from the first character. Index files:
// key count, record length, entry count; the key table (persons: one key per person, the first
// 11 characters of the surname, sorted by surname then given names, key number = person
// number; families: none); the record numbers 1..N.
DatabaseImages BuildDatabaseImages(const GedcomTree& tree, const FamilyGraph& graph,
                                   const Numbering& numbering, RecordCounts& counts);

// The name parts of a person as the records hold them, before cutting: the surname (from
// between the slashes of NAME, else SURN) and the given names (the rest of NAME, else GIVN).
void SplitName(const Individual& person, std::string* surname, std::string* given);
