#pragma once
// The importer run as a user runs it, from a shell, with its two outputs apart.
#include <string>
#include <vector>

namespace testimport {

struct ProgramRun {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string out, err;
};

// Runs a /bin/sh command line in dir, with no standard input unless the command gives one.
ProgramRun RunShellIn(const std::string& dir, const std::string& command);

// Runs a program in dir with the arguments (each quoted for the shell), no standard input.
ProgramRun RunIn(const std::string& dir, const std::string& binary,
                 const std::vector<std::string>& args);

// gedcom-import with the arguments.
ProgramRun Import(const std::string& dir, const std::vector<std::string>& args);

// The bundled sample, examples/famille.ged.
extern const std::string kSample;

// A tree of about 2 MB: large enough for the progress line.
std::string LargeGedcom();

}  // namespace testimport
