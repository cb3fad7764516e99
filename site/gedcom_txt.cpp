#include "site/gedcom_txt.h"

#include <string>
#include <utility>

namespace {

// Widths of the 21 fields, in line order; each is followed by ";".
constexpr size_t kOwnFieldWidths[] = {5, 30, 40, 60, 60, 1};
constexpr size_t kMarriageWidth = 76, kSpouseWidth = 70, kNumberWidth = 5;
constexpr int kOwnFields = 6;

bool AllSpaces(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string FieldName(int field) {
  return "field " + std::to_string(field);
}

// Why the line starting at `bytes` is not 972 characters and CR LF.
std::string LengthProblem(std::string_view bytes) {
  const size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos)
    return "the file ends inside the line, after " + std::to_string(bytes.size()) +
           " characters and no CR LF";
  const bool cr = lf > 0 && bytes[lf - 1] == '\r';
  const size_t length = cr ? lf - 1 : lf;
  if (!cr)
    return std::to_string(length) + " characters ended by LF alone; a line is " +
           std::to_string(kGedcomTxtLineLength) + " characters and CR LF";
  return std::to_string(length) + " characters before CR LF, " +
         std::to_string(kGedcomTxtLineLength) + " expected";
}

// Reads one family slot (marriage, spouse, number) of `line` from `pos`; "" or the problem.
std::string ReadSlot(std::string_view line, size_t pos, int slot, LineFamilySlot& out) {
  const int first_field = kOwnFields + 1 + 3 * slot;
  const std::string_view marriage = line.substr(pos, kMarriageWidth);
  const std::string_view spouse = line.substr(pos + kMarriageWidth + 1, kSpouseWidth);
  const std::string_view number =
      line.substr(pos + kMarriageWidth + 1 + kSpouseWidth + 1, kNumberWidth);
  const std::string which = " of family slot " + std::to_string(slot + 1);
  if (AllSpaces(number)) {
    if (!AllSpaces(marriage) || !AllSpaces(spouse))
      return FieldName(first_field + 2) + " (the family number" + which +
             ") is blank but the slot holds a marriage or a spouse";
    return "";
  }
  long value = 0;
  for (char c : number) {
    if (c == ' ') continue;
    if (c < '0' || c > '9')
      return FieldName(first_field + 2) + " (the family number" + which + ") is not a number";
    value = value * 10 + (c - '0');
  }
  if (value == 0) return FieldName(first_field + 2) + " (the family number" + which + ") is 0";
  // "le " + date (10) + " à " + place (60), as the export writes it.
  if (marriage.substr(0, 3) != "le " || marriage.substr(13, 3) != " \x85 ")
    return FieldName(first_field) + " (the marriage" + which +
           ") is not \"le \", a date, \" a \" and a place";
  out.used = true;
  out.marriage_date = std::string(marriage.substr(3, 10));
  out.marriage_place = std::string(marriage.substr(16));
  out.spouse_name = std::string(spouse);
  out.family = value;
  return "";
}

// Reads one line of exactly kGedcomTxtLineLength characters; "" or the problem.
std::string ReadLine(std::string_view line, PersonLine& person) {
  std::string* own[] = {&person.identifier, &person.name1, &person.name2,
                        &person.text1,      &person.text2, nullptr};
  size_t pos = 0;
  for (int f = 0; f < kOwnFields; ++f) {
    const size_t width = kOwnFieldWidths[f];
    if (line[pos + width] != ';')
      return "no \";\" after " + FieldName(f + 1) + " (column " + std::to_string(pos + width + 1) +
             ")";
    if (own[f] != nullptr)
      *own[f] = std::string(line.substr(pos, width));
    else
      person.sex = line[pos];
    pos += width + 1;
  }
  for (int slot = 0; slot < kFamilySlots; ++slot) {
    const int first_field = kOwnFields + 1 + 3 * slot;
    const size_t ends[] = {pos + kMarriageWidth, pos + kMarriageWidth + 1 + kSpouseWidth,
                           pos + kMarriageWidth + 1 + kSpouseWidth + 1 + kNumberWidth};
    for (int k = 0; k < 3; ++k)
      if (line[ends[k]] != ';')
        return "no \";\" after " + FieldName(first_field + k) + " (column " +
               std::to_string(ends[k] + 1) + ")";
    const std::string problem = ReadSlot(line, pos, slot, person.families[slot]);
    if (!problem.empty()) return problem;
    pos = ends[2] + 1;
  }
  return "";
}

}  // namespace

GedcomTxt ParseGedcomTxt(std::string_view bytes) {
  GedcomTxt result;
  size_t pos = 0;
  for (long number = 1; pos < bytes.size(); ++number) {
    const std::string_view rest = bytes.substr(pos);
    // The line's end is where its length says; a CR LF inside a field is data.
    if (rest.size() < kGedcomTxtLineLength + 2 || rest.substr(kGedcomTxtLineLength, 2) != "\r\n") {
      result.bad_line = number;
      result.problem = LengthProblem(rest);
      result.persons.clear();
      return result;
    }
    PersonLine person;
    person.number = number;
    const std::string problem = ReadLine(rest.substr(0, kGedcomTxtLineLength), person);
    if (!problem.empty()) {
      result.bad_line = number;
      result.problem = problem;
      result.persons.clear();
      return result;
    }
    result.persons.push_back(std::move(person));
    pos += kGedcomTxtLineLength + 2;
  }
  return result;
}
