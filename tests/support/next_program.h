#pragma once
#include <string>

namespace testdb {

// Puts a stand-in next program into dir under the given name: a shell script that records its
// start in TAVINEL4.RAN. mode is the file mode (0755: executable).
void InstallNextProgram(const std::string& dir, const std::string& name = "TAVINEL4.EXE",
                        unsigned mode = 0755);

// Installs the suite's own next program, the site builder gedcom-site, into dir as `name` (a
// symbolic link to the built program), as a user installs it beside the database.
void InstallSiteBuilder(const std::string& dir, const std::string& name = "Tavinel4");

}  // namespace testdb
