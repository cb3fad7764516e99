/*
 * Formats fixed-width person lines with five marriage slots each, and invents test persons to fill
 * them. A generated person follows from its number and n alone, so the same n gives the same
 * lines.
 */
#include "tests/support/gedcom_txt_lines.h"

#include <algorithm>

#include "tests/support/database_writer.h"

namespace testsite {

std::string GedcomTxtLine(const Line& line) {
  using testdb::Pad;
  std::string out = Pad(line.id, 5) + ";" + Pad(line.name1, 30) + ";" + Pad(line.name2, 40) + ";" +
                    Pad(line.text1, 60) + ";" + Pad(line.text2, 60) + ";" + Pad(line.sex, 1) + ";";
  for (const Slot& slot : line.slots) {
    if (slot.family.empty()) {
      // An unused slot keeps its full width so that later fields stay at their offsets: 76 blanks
      // match the 3 + 10 + 3 + 60 characters of a used slot.
      out += std::string(76, ' ') + ";" + std::string(70, ' ') + ";" + std::string(5, ' ') + ";";
      continue;
    }
    // Zeros fill up to five digits, so 42 becomes 00042; a longer number keeps its first five. The
    // min stops the unsigned subtraction from wrapping.
    const std::string number =
        std::string(5 - std::min<size_t>(5, slot.family.size()), '0') + slot.family.substr(0, 5);
    out += "le " + Pad(slot.date, 10) + " \x85 " + Pad(slot.place, 60) + ";" +
           Pad(slot.spouse, 70) + ";" + number + ";";
  }
  return out + "\r\n";
}

std::string GedcomTxtText(const std::vector<Line>& lines) {
  std::string text;
  for (const Line& line : lines) text += GedcomTxtLine(line);
  return text;
}

std::vector<Line> GeneratedFamily(int n) {
  static const char* const kSurnames[] = {"LEFEBVRE",   "DUBOIS",    "MOREAU",   "GARNIER",
                                          "\x90TIENNE", "CHEVALIER", "ROUSSEAU", "MERCIER",
                                          "FAURE",      "BLANC",     "GIRAUD",   "BONNET"};
  static const char* const kGiven[] = {"Jean",        "Marie",         "Pierre", "Ang\x8Ale",
                                       "Fran\x87ois", "Th\x82r\x8Ase", "Louis",  "Jos\x82phine"};
  std::vector<Line> lines;
  for (int i = 1; i <= n; ++i) {
    Line l;
    l.id = std::to_string(i);
    // 7 and 12 share no factor, so twelve persons in a row get twelve different surnames.
    l.name1 = kSurnames[(i * 7) % 12];
    l.name2 = std::string(kGiven[i % 8]) + " " + std::to_string(i);
    l.sex = i % 2 == 1 ? "M" : "F";
    // The literals are split because a hex escape takes in every hex digit that follows, and the e
    // would join it.
    l.text1 = std::string(i % 2 == 1 ? "n\x82"
                                     : "n\x82"
                                       "e") +
              " le 12/05/" + std::to_string(1700 + i % 200) + " \x85 Rouen";
    l.text2 = i % 3 == 0 ? ""
                         : "d\x82"
                           "c\x82"
                           "d\x82 le 01/02/" +
                               std::to_string(1760 + i % 200);
    // Persons 3 and 4 name each other and share family 2. With an odd n the last partner would be
    // n + 1, so that person's slots stay empty.
    const int partner = i % 2 == 1 ? i + 1 : i - 1;
    if (partner <= n) {
      l.slots[0].family = std::to_string((i + 1) / 2);
      l.slots[0].date = "01/06/" + std::to_string(1725 + i % 200);
      l.slots[0].place = "Saint-Maclou";
      l.slots[0].spouse = std::string(kSurnames[(partner * 7) % 12]) + " " + kGiven[partner % 8] +
                          " " + std::to_string(partner);
    }
    lines.push_back(l);
  }
  return lines;
}

}  // namespace testsite
