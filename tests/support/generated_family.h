#pragma once
// Generated families of any size for benchmarks and tests: a database of the four files, and a
// GEDCOM file of the same shape.
#include <string>

namespace testdb {

// Writes the four database files of `persons` persons (the index header says `persons`, so more
// than 1000 gives the export's cut) and a stand-in next program into dir. Couples 2k-1 and 2k
// are the husband and wife of family k, everyone has one marriage, names hold accented letters
// and a double space.
void WriteGeneratedDatabase(const std::string& dir, int persons);

// A GEDCOM file of `persons` persons as genealogy programs write them, about
// 400 bytes each: couple c is persons 2c (husband) and 2c + 1 (wife) and family c, and the
// husband of couple c > 0 is a child of couple (c - 1) / 2, so every family has two children.
// Each person has a name with its parts (a particle here and there), a sex, a birth with its
// date and place, a death for those born long ago, a change date and an identifier; one in three
// an occupation, one in five a citation of the one source record, one in ten a note written in
// place; one family in twenty a note record. The wives are the sisters of no one (a FAMC-less
// spouse of each couple). An odd number gives the last couple a daughter, unmarried.
std::string GeneratedGedcom(int persons);

}  // namespace testdb
