/*
 * Reads a file of fixed-width person lines into PersonLine records. ParseGedcomTxt steps through
 * the bytes by line length, ReadLine cuts the person's own fields, and ReadSlot cuts each family
 * group after them. Each helper reports trouble as a French sentence, with an empty string for
 * success. The result is all or nothing: the first bad line empties the persons and leaves its
 * number and problem.
 */
#include "site/gedcom_txt.h"

#include <string>
#include <utility>

namespace {

// Widths of the 21 fields, in line order; each is followed by ";".
constexpr size_t kOwnFieldWidths[] = {5, 30, 40, 60, 60, 1};
// With separators, the person's own fields take 202 characters and each family slot 154, so five
// slots bring the line to 972. The marriage's 76 are "le " (3), a date (10), " à " (3) and a place
// (60).
constexpr size_t kMarriageWidth = 76, kSpouseWidth = 70, kNumberWidth = 5;
constexpr int kOwnFields = 6;

bool AllSpaces(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string FieldName(int field) {
  return "le champ " + std::to_string(field);
}

// Why the line starting at `bytes` is not 972 characters and CR LF.
std::string LengthProblem(std::string_view bytes) {
  const size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos)
    return "le fichier s'arrête au milieu de la ligne, après " + std::to_string(bytes.size()) +
           " caractères, sans CR LF";
  // The test on lf keeps a line that starts with LF from reading before the first byte.
  const bool cr = lf > 0 && bytes[lf - 1] == '\r';
  const size_t length = cr ? lf - 1 : lf;
  if (!cr)
    return std::to_string(length) + " caractères terminés par LF seul ; une ligne fait " +
           std::to_string(kGedcomTxtLineLength) + " caractères et CR LF";
  return std::to_string(length) + " caractères avant CR LF au lieu de " +
         std::to_string(kGedcomTxtLineLength);
}

// Reads one family slot (marriage, spouse, number) of `line` from `pos`; "" or the problem.
std::string ReadSlot(std::string_view line, size_t pos, int slot, LineFamilySlot& out) {
  // Fields are counted from 1 in the messages: slot 0 holds fields 7 to 9, slot 1 fields 10 to 12.
  const int first_field = kOwnFields + 1 + 3 * slot;
  const std::string_view marriage = line.substr(pos, kMarriageWidth);
  const std::string_view spouse = line.substr(pos + kMarriageWidth + 1, kSpouseWidth);
  const std::string_view number =
      line.substr(pos + kMarriageWidth + 1 + kSpouseWidth + 1, kNumberWidth);
  const std::string which = " de la famille " + std::to_string(slot + 1) + " de la ligne";
  // The number decides whether the slot is used. All three blank is a normal empty slot and leaves
  // `out` as it was; a marriage or spouse without a number is an error.
  if (AllSpaces(number)) {
    if (!AllSpaces(marriage) || !AllSpaces(spouse))
      return FieldName(first_field + 2) + " (le numéro" + which +
             ") est vide, mais la famille a un mariage ou un conjoint";
    return "";
  }
  // Padding spaces are skipped, and five digits at most keep the value within 99999, so it cannot
  // overflow.
  long value = 0;
  for (char c : number) {
    if (c == ' ') continue;
    if (c < '0' || c > '9')
      return FieldName(first_field + 2) + " (le numéro" + which + ") n'est pas un nombre";
    value = value * 10 + (c - '0');
  }
  if (value == 0) return FieldName(first_field + 2) + " (le numéro" + which + ") vaut 0";
  // "le " + date (10) + " à " + place (60), as the export writes it.
  if (marriage.substr(0, 3) != "le " || marriage.substr(13, 3) != " \x85 ")
    return FieldName(first_field) + " (le mariage" + which +
           ") n'est pas « le », une date, « à » et un lieu";
  // `out` is filled only once all checks have passed. The "à" is the single byte 0x85, so
  // positions count bytes, and the place starts at 3 + 10 + 3 = 16. Texts keep their padding
  // spaces.
  out.used = true;
  out.marriage_date = std::string(marriage.substr(3, 10));
  out.marriage_place = std::string(marriage.substr(16));
  out.spouse_name = std::string(spouse);
  out.family = value;
  return "";
}

// Reads one line of exactly kGedcomTxtLineLength characters; "" or the problem.
std::string ReadLine(std::string_view line, PersonLine& person) {
  // In the order of kOwnFieldWidths; nullptr marks the one-character sex field, stored as a char.
  std::string* own[] = {&person.identifier, &person.name1, &person.name2,
                        &person.text1,      &person.text2, nullptr};
  size_t pos = 0;
  for (int f = 0; f < kOwnFields; ++f) {
    const size_t width = kOwnFieldWidths[f];
    // Only the expected position is tested, so a ";" inside a field is data. Columns count from 1:
    // the first separator is at column 6.
    if (line[pos + width] != ';')
      return "pas de « ; » après " + FieldName(f + 1) + " (colonne " +
             std::to_string(pos + width + 1) + ")";
    if (own[f] != nullptr)
      *own[f] = std::string(line.substr(pos, width));
    else
      person.sex = line[pos];
    pos += width + 1;
  }
  for (int slot = 0; slot < kFamilySlots; ++slot) {
    const int first_field = kOwnFields + 1 + 3 * slot;
    // Where the three separators must be: for slot 0, starting at 202, these are 278, 349 and 355,
    // and the next slot starts at 356. They are checked before ReadSlot so that shifted fields are
    // reported as such.
    const size_t ends[] = {pos + kMarriageWidth, pos + kMarriageWidth + 1 + kSpouseWidth,
                           pos + kMarriageWidth + 1 + kSpouseWidth + 1 + kNumberWidth};
    for (int k = 0; k < 3; ++k)
      if (line[ends[k]] != ';')
        return "pas de « ; » après " + FieldName(first_field + k) + " (colonne " +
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
  // Empty input gives no persons and no problem. Lines are numbered from 1.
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
