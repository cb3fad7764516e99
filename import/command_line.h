#pragma once
// The importer's command line: gedcom-import [--root ID] [--site] FILE.ged [DIR]
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool site = false;      // --site: then the export and the site builder in DIR
  std::string input;      // the GEDCOM file; "-" is standard input
  std::string directory;  // where the database goes; "" = the current directory
  std::string root;       // --root, "" when not given
  std::string error;      // what is wrong with the command line, "" when nothing
};

// Options: --help (-h), --version, --site, --root ID (or --root=ID); "--" ends the options.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The --help text (UTF-8), and its first line alone (no line end), for the errors.
std::string UsageText();
std::string UsageLine();
