// Writes the sample database into the directory given as argument.
#include <cstdio>

#include "tests/support/sample_family.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write-sample-database DIRECTORY\n");
    return 2;
  }
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(argv[1], db.persons, db.families);
  return 0;
}
