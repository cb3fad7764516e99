#pragma once
// A generated database of any size for benchmarks: couples 2k-1 and 2k are the husband and wife
// of family k, everyone has one marriage, names hold accented letters and a double space.
#include <string>

namespace testdb {

// Writes the four database files of `persons` persons (the index header says `persons`, so more
// than 1000 gives the export's cut) and a stand-in next program into dir.
void WriteGeneratedDatabase(const std::string& dir, int persons);

}  // namespace testdb
