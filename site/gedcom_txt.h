#pragma once
// Reading GEDCOM.txt, the export's file: one line per person in person-number order, each of
// 21 fixed-width fields followed by ";" (972 characters) and CR LF. Pure: bytes in, persons or
// the first bad line out.
#include <array>
#include <string>
#include <string_view>
#include <vector>

constexpr size_t kGedcomTxtLineLength = 972;
constexpr int kFamilySlots = 5;

// One of the five family slots of a line (fields 7-9, 10-12, ... 19-21).
struct LineFamilySlot {
  bool used = false;           // the slot has a family number
  std::string marriage_date;   // 10 characters as written ("12/05/1870", "??/??/1870", blanks)
  std::string marriage_place;  // 60 characters, padded
  std::string spouse_name;     // 70 characters, padded; blank when no spouse is known
  long family = 0;             // the family number, above 0 when used
};

struct PersonLine {
  long number = 0;         // person number: the line's position, from 1
  std::string identifier;  // 5
  std::string name1;       // 30: the surname
  std::string name2;       // 40: the given names
  std::string text1;       // 60: the birth text
  std::string text2;       // 60: the death text
  char sex = ' ';          // "F", "M", anything else unknown
  std::array<LineFamilySlot, kFamilySlots> families;
};

struct GedcomTxt {
  std::vector<PersonLine> persons;
  long bad_line = 0;    // 0 when every line is good; else the first bad line, from 1
  std::string problem;  // what is wrong with it, in French (UTF-8), for the error message
};

// Every line of `bytes`, or the first bad one: a line that is not 972 characters and CR LF,
// a ";" missing after a field, a family slot whose number is not a number, whose marriage text
// is not "le " + date + " à " + place, or which has no number but a marriage or a spouse.
// An empty text has no persons.
GedcomTxt ParseGedcomTxt(std::string_view bytes);
