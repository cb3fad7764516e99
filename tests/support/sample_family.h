#pragma once
// The bundled sample: a French family over five generations (accents, several marriages, one
// man married five times, one child of unknown sex), as the earlier step of the suite stores it.
#include <string>
#include <vector>

#include "tests/support/database_writer.h"

namespace testdb {

struct SampleDatabase {
  std::vector<Person> persons;  // code page 437
  std::vector<Family> families;
};
SampleDatabase SampleFamily();

}  // namespace testdb
