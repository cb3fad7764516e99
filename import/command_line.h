#pragma once
// The importer's command line: gedcom-import [--root ID] FILE.ged [DIR]
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  std::string input;      // the GEDCOM file
  std::string directory;  // where the database goes; "" = the current directory
  std::string root;       // --root, "" when not given
  std::string error;      // what is wrong with the command line, "" when nothing
};

// Options: --help (-h), --version, --root ID (or --root=ID); "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text (UTF-8).
std::string UsageText();
