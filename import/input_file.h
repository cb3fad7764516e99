#pragma once
// The GEDCOM file the importer reads: a file by name, a pipe given by name (a FIFO, a process
// substitution such as <(zcat famille.ged.gz)), or standard input for "-".
#include <string>

struct GedcomInput {
  std::string label;   // what the report names it: the name given, or "entrée standard"
  std::string noun;    // the same in a sentence: the name given, or "l'entrée standard"
  std::string folder;  // the absolute folder of a regular file read by name; "" for standard
                       // input and pipes, which come from no folder
  std::string bytes;
};

// Reads the whole input for the operand ("-" is standard input). On a terminal, while a pipe of
// 1 MB or more is read, a progress line on standard error counts the bytes read (the total is
// not known). False when it cannot be read, with the French message in *message ("impossible
// de lire …"); a directory, a device, a socket or a terminal is refused at once, never waited on.
bool ReadGedcomInput(const std::string& operand, GedcomInput* input, std::string* message);

// The folder part of a name as an absolute path, from `working_directory` when it is relative.
std::string AbsoluteFolderOf(const std::string& name, const std::string& working_directory);
