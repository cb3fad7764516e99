#pragma once
// The program gedcom-import as a whole: command line, reading, import, writing, report.
#include <string>
#include <vector>

// args: the command line without the program name. Writes the report to standard output and
// the errors to standard error; returns the exit status (0 done, 1 failure, 2 bad command
// line).
int RunImporter(const std::vector<std::string>& args);
