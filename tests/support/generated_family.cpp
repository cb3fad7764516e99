/*
 * Produces two kinds of test input computed from person and couple numbers: database records for
 * WriteDatabase, and one GEDCOM text. The database counts persons and families from 1, the GEDCOM
 * text from 0. In the GEDCOM text the couples form a binary tree in array order. Its links are
 * written at both ends by separate loops, FAMS and FAMC with the persons, HUSB, WIFE and CHIL with
 * the families, so both loops must keep the same index arithmetic.
 */
#include "tests/support/generated_family.h"

#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"

namespace testdb {

void WriteGeneratedDatabase(const std::string& dir, int count) {
  std::vector<Person> persons;
  std::vector<Family> families;
  for (int i = 1; i <= count; ++i) {
    Person p;
    p.id = std::to_string(i);
    p.name1 = "DURAND" + std::to_string(i % 97);
    p.name2 = "Jean-Fran\x87ois  Andr\x82";  // cp437: ç, é; a double space to collapse
    // 10 + i % 90 always has two digits, so the years run from 1810 to 1899.
    p.text1 = "n\x82 le 12/05/18" + std::to_string(10 + i % 90) + " \x85 Lyon";
    p.text2 =
        "d\x82"
        "c\x82"
        "d\x82";
    p.sex = i % 2 == 1 ? "M" : "F";
    // Gives both partners the same family: persons 3 and 4 get 2, which the loop below builds from
    // 2k - 1 and 2k.
    p.refs[0] = std::to_string((i + 1) / 2);
    persons.push_back(p);
  }
  for (int k = 1; k <= count / 2; ++k)
    families.push_back(
        {std::to_string(2 * k - 1), std::to_string(2 * k), "01/02/1890", "Saint-\x90tienne"});
  WriteDatabase(dir, persons, families);
  InstallNextProgram(dir);
}

namespace {

const char* const kGiven[] = {"Jean",  "Marie",  "Pierre",   "Anne",      "Jacques", "Françoise",
                              "Louis", "Hélène", "François", "Geneviève", "Nicolas", "Élise"};
const char* const kSurnames[] = {"Lefèvre", "Dubois", "Moreau", "Garnier", "Mercier", "Faure",
                                 "Bénard",  "Giraud", "Bonnet", "Lambert", "Robin",   "Dumont"};
const char* const kPlaces[] = {
    "Rouen, Seine-Maritime, Normandie, France", "Le Havre, Seine-Maritime, Normandie, France",
    "Évreux, Eure, Normandie, France", "Lyon, Rhône, Auvergne-Rhône-Alpes, France"};
const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                               "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char* const kOccupations[] = {"Cultivateur", "Tisserand", "Journalier", "Instituteur"};

// Days stop at 28, so the date exists in every month.
std::string Date(int i, int year) {
  return std::to_string(1 + i % 28) + " " + kMonths[i % 12] + " " + std::to_string(year);
}

// p / 3 makes three persons in a row share a surname. Person 17 becomes Françoise /de Faure/.
std::string Name(int p) {
  const std::string given = kGiven[p % 12], surname = kSurnames[(p / 3) % 12];
  if (p % 17 == 0)  // a surname with its particle
    return "1 NAME " + given + " /de " + surname + "/\n2 GIVN " + given + "\n2 SPFX de\n2 SURN " +
           surname + "\n";
  return "1 NAME " + given + " /" + surname + "/\n2 GIVN " + given + "\n2 SURN " + surname + "\n";
}

// Couple c's birth year: 25 years less at each level of the tree.
int BirthYear(int c) {
  // 31 minus the leading zeros is the base-2 logarithm rounded down: couple 0 gets 1950, couples 1
  // and 2 get 1925, couples 3 to 6 get 1900. The + 1 also keeps out zero, for which __builtin_clz
  // is undefined.
  return 1950 - 25 * (31 - __builtin_clz(static_cast<unsigned>(c) + 1));
}

// Person p's name, sex, birth, death, occupation, note and citation.
std::string PersonFacts(int p, bool male, int year) {
  const std::string id = std::to_string(p);
  std::string s = "0 @I" + id + "@ INDI\n" + Name(p) + "1 SEX " + (male ? "M" : "F") +
                  "\n1 BIRT\n2 DATE " + Date(p, year) + "\n2 PLAC " + kPlaces[p % 4] + "\n";
  if (year < 1925)
    s += "1 DEAT\n2 DATE ABT " + std::to_string(year + 70) + "\n2 PLAC " + kPlaces[(p + 1) % 4] +
         "\n";
  if (p % 3 == 0) s += std::string("1 OCCU ") + kOccupations[p % 4] + "\n";
  // CONC joins its text without adding a space, hence the two blanks before "acte": the first only
  // separates the tag from its value.
  if (p % 10 == 0)
    s += "1 NOTE Fiche saisie d'après les registres paroissiaux, vue " + id +
         ",\n2 CONC  acte en marge.\n";
  if (p % 5 == 0) s += "1 SOUR @S1@\n2 PAGE vue " + id + "\n";
  return s;
}

std::string PersonClosing(int p) {
  // The product is 64-bit because it passes the int range from p = 2 on. These lines are apart
  // from PersonFacts so that the family links can go between the two.
  return "1 _UID " + std::to_string(1000000007LL * (p + 1)) + "\n1 CHAN\n2 DATE 2 MAR 2024\n";
}

}  // namespace

std::string GeneratedGedcom(int persons) {
  const int couples = persons / 2;
  const bool daughter = persons % 2 == 1 && couples > 0;
  std::string s =
      "0 HEAD\n1 SOUR Generateur\n2 VERS 1.0\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
      "1 CHAR UTF-8\n";
  s.reserve(static_cast<size_t>(persons) * 400);
  for (int p = 0; p < 2 * couples; ++p) {
    const int c = p / 2;
    const bool male = p % 2 == 0;
    s += PersonFacts(p, male, BirthYear(c)) + "1 FAMS @F" + std::to_string(c) + "@\n";
    if (male && c > 0) s += "1 FAMC @F" + std::to_string((c - 1) / 2) + "@\n";
    s += PersonClosing(p);
  }
  // Her year is that of couple 2 * couples - 1, the position of the last couple's first child.
  // With 5 persons she is person 4, born in 1900 to couple 1, born in 1925.
  if (daughter)  // of the last couple, whose sons would be beyond the tree
    s += PersonFacts(2 * couples, false, BirthYear(2 * couples - 1)) + "1 FAMC @F" +
         std::to_string(couples - 1) + "@\n" + PersonClosing(2 * couples);
  for (int c = 0; c < couples; ++c) {
    s += "0 @F" + std::to_string(c) + "@ FAM\n1 HUSB @I" + std::to_string(2 * c) + "@\n1 WIFE @I" +
         std::to_string(2 * c + 1) + "@\n1 MARR\n2 DATE " + Date(c, 1900) + "\n2 PLAC " +
         kPlaces[c % 4] + "\n";
    // The inverse of (c - 1) / 2 above: couple 1 gets the husbands of couples 3 and 4, persons 6
    // and 8. The bound keeps CHIL from pointing at persons that were not written.
    for (int child : {2 * c + 1, 2 * c + 2})
      if (child < couples) s += "1 CHIL @I" + std::to_string(2 * child) + "@\n";
    if (daughter && c == couples - 1) s += "1 CHIL @I" + std::to_string(2 * couples) + "@\n";
    if (c % 20 == 0) s += "1 NOTE @N1@\n";
  }
  return s +
         "0 @S1@ SOUR\n1 TITL Registres paroissiaux\n1 AUTH Archives départementales\n"
         "0 @N1@ NOTE Famille suivie d'après les actes notariés.\n0 TRLR\n";
}

}  // namespace testdb
