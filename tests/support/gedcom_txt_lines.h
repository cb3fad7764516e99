#pragma once
// Builds GEDCOM.txt texts as the export writes them, for the site builder's tests and benchmark.
// Texts are code page 437; the helper pads them to their fields.
#include <array>
#include <string>
#include <vector>

namespace testsite {

struct Slot {
  std::string family;  // the family number, "" for an unused slot; zero-padded to 5 digits
  std::string date;    // 10
  std::string place;   // 60
  std::string spouse;  // 70
};

struct Line {
  std::string id, name1, name2, text1, text2;
  std::string sex = " ";
  std::array<Slot, 5> slots;
};

// One line: the 21 fields, each followed by ";" (972 characters), then CR LF.
std::string GedcomTxtLine(const Line& line);
std::string GedcomTxtText(const std::vector<Line>& lines);

// A couple-rich family tree of `n` persons for benchmarks: person 2k-1 and 2k are married
// (family k), with French names, birth texts and death texts.
std::vector<Line> GeneratedFamily(int n);

}  // namespace testsite
