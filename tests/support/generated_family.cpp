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
    p.text1 = "n\x82 le 12/05/18" + std::to_string(10 + i % 90) + " \x85 Lyon";
    p.text2 =
        "d\x82"
        "c\x82"
        "d\x82";
    p.sex = i % 2 == 1 ? "M" : "F";
    p.refs[0] = std::to_string((i + 1) / 2);
    persons.push_back(p);
  }
  for (int k = 1; k <= count / 2; ++k)
    families.push_back(
        {std::to_string(2 * k - 1), std::to_string(2 * k), "01/02/1890", "Saint-\x90tienne"});
  WriteDatabase(dir, persons, families);
  InstallNextProgram(dir);
}

}  // namespace testdb
