/*
 * Builds a fixed family database in memory, with persons and marriages held in two lists that
 * refer to each other by number. A person's references are positions in the family list counted
 * from 1, and a family's first two fields are the numbers of husband and wife. Both directions are
 * written by hand, so a change to one list has to be matched in the other. Text that may hold
 * accents goes through C, which makes it code page 437.
 */
#include "tests/support/sample_family.h"

#include "platform/host/cp437.h"

namespace testdb {
namespace {

// Code page 437 has one byte for each character, so "né", three bytes in UTF-8, becomes the two
// bytes 6E 82. Any new text with accents must pass through here, or its UTF-8 bytes would be
// stored as they are.
std::string C(const char* utf8) {
  return platform::Utf8ToCp437(utf8, '?');
}

// The number and sex are plain ASCII and need no conversion. A list of fewer than five references
// leaves the remaining places as empty strings.
Person P(int id, const char* name1, const char* name2, const char* text1, const char* text2,
         std::array<std::string, 5> refs, const char* sex) {
  return Person{std::to_string(id), C(name1), C(name2), C(text1), C(text2), refs, sex};
}

}  // namespace

SampleDatabase SampleFamily() {
  SampleDatabase db;
  // Numbers run from 1 to 32 in list order. Some entries are there for their edge cases: person 1
  // fills all five reference places, person 5 has three spaces inside a name, person 30 is born on
  // a leap day, and person 32 has a blank for the sex and both birth and death in one text. An
  // empty second text and an empty reference list also occur.
  db.persons = {
      P(1, "LEFEBVRE", "Jean-Baptiste", "né le 14/02/1788 à Rouen", "tonnelier, décédé en 1861",
        {"1", "2", "3", "4", "5"}, "M"),
      P(2, "DUBOIS", "Marie-Thérèse", "née le 02/09/1790 à Rouen", "décédée le 11/03/1815", {"1"},
        "F"),
      P(3, "MOREAU", "Élise", "née le 21/06/1795 à Évreux", "décédée le 30/01/1822", {"2"}, "F"),
      P(4, "GARNIER", "Françoise", "née le 05/12/1798 à Elbeuf", "décédée le 17/08/1832", {"3"},
        "F"),
      P(5, "CHEVALIER", "Anne   Sophie", "née le 13/04/1801 à Louviers", "décédée en 1845", {"4"},
        "F"),
      P(6, "ROUSSEAU", "Hélène", "née le 28/10/1810 à Yvetot", "décédée le 02/02/1880", {"5"}, "F"),
      P(7, "LEFEBVRE", "Pierre", "né le 09/01/1810 à Rouen", "tonnelier", {"6"}, "M"),
      P(8, "MERCIER", "Amélie", "née le 19/07/1812 à Darnétal", "", {"6"}, "F"),
      P(9, "LEFEBVRE", "Céline", "née le 03/03/1813 à Rouen", "couturière", {"7"}, "F"),
      P(10, "FAURE", "Joseph", "né le 25/11/1808 à Lyon", "canut", {"7"}, "M"),
      P(11, "LEFEBVRE", "François", "né le 12/08/1818 à Rouen", "instituteur", {"8"}, "M"),
      P(12, "BLANC", "Geneviève", "née le 30/05/1820 à Besançon", "", {"8"}, "F"),
      P(13, "LEFEBVRE", "Jérôme", "né le 16/04/1835 à Rouen", "docker au Havre", {"9", "10"}, "M"),
      P(14, "GIRAUD", "Zoé", "née le 08/02/1838 au Havre", "décédée le 01/07/1860", {"9"}, "F"),
      P(15, "BONNET", "Agnès", "née le 27/09/1840 à Fécamp", "", {"10"}, "F"),
      P(16, "LEFEBVRE", "Noëlle", "née le 25/12/1837 à Rouen", "religieuse", {}, "F"),
      P(17, "FAURE", "Benoît", "né le 14/07/1834 à Lyon", "soyeux", {"11"}, "M"),
      P(18, "LAMBERT", "Irène", "née le 06/06/1836 à Villeurbanne", "", {"11"}, "F"),
      P(19, "FAURE", "Thérèse", "née le 18/10/1836 à Lyon", "", {}, "F"),
      P(20, "LEFEBVRE", "André", "né le 04/03/1845 à Besançon", "horloger", {"12"}, "M"),
      P(21, "ROBIN", "Joséphine", "née le 15/01/1848 à Dole", "", {"12"}, "F"),
      P(22, "LEFEBVRE", "Gaëtan", "né le 02/05/1859 au Havre", "marin", {}, "M"),
      P(23, "LEFEBVRE", "Clémence", "née le 11/11/1862 au Havre", "", {"13"}, "F"),
      P(24, "DUMONT", "Honoré", "né le 20/02/1858 à Étretat", "pêcheur", {"13"}, "M"),
      P(25, "DUMONT", "Léon", "né le 09/09/1885 à Étretat", "mort pour la France en 1916", {}, "M"),
      P(26, "DUMONT", "Marguerite", "née le 01/04/1888 à Étretat", "", {}, "F"),
      P(27, "FAURE", "Étienne", "né le 22/03/1862 à Lyon", "médecin", {"14"}, "M"),
      P(28, "MARCHAND", "Louise", "née le 10/10/1866 à Mâcon", "", {"14"}, "F"),
      P(29, "FAURE", "Adèle", "née le 07/08/1890 à Lyon", "", {}, "F"),
      P(30, "FAURE", "Raphaël", "né le 29/02/1892 à Lyon", "", {}, "M"),
      P(31, "LEFEBVRE", "Cécile", "née le 13/06/1875 à Besançon", "", {}, "F"),
      P(32, "LEFEBVRE", "(enfant)", "né et décédé le 03/05/1877 à Besançon", "", {}, " "),
  };
  // The order matters, because persons refer to these rows by position. Person 13 has the
  // references 9 and 10, which are the rows {"13", "14"} and {"13", "15"}; a row inserted above
  // them would shift both. The husband comes first even when his number is the higher, as in
  // {"10", "9"}. Nothing set here links a child to its parents.
  db.families = {
      {"1", "2", "12/05/1809", C("Rouen, Saint-Maclou")},
      {"1", "3", "20/06/1816", C("Évreux")},
      {"1", "4", "03/09/1823", C("Elbeuf")},
      {"1", "5", "15/02/1834", C("Louviers")},
      {"1", "6", "28/04/1846", C("Yvetot")},
      {"7", "8", "11/10/1833", C("Darnétal")},
      {"10", "9", "24/01/1833", C("Rouen, Saint-Ouen")},
      {"11", "12", "07/07/1843", C("Besançon")},
      {"13", "14", "19/05/1858", C("Le Havre")},
      {"13", "15", "02/12/1861", C("Fécamp")},
      {"17", "18", "30/09/1860", C("Villeurbanne")},
      {"20", "21", "16/04/1872", C("Dole")},
      {"24", "23", "05/08/1884", C("Étretat")},
      {"27", "28", "21/11/1888", C("Mâcon")},
  };
  return db;
}

}  // namespace testdb
