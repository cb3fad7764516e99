#pragma once
#include <string>

namespace testdb {

// Puts a stand-in next program into dir under the given name: a shell script that records its
// start in TAVINEL4.RAN. mode is the file mode (0755: executable).
void InstallNextProgram(const std::string& dir, const std::string& name = "TAVINEL4.EXE",
                        unsigned mode = 0755);

}  // namespace testdb
