#pragma once
// The step's command line. With no argument it runs; `--help` and `--version` only print; any
// other argument is a usage error. Nothing is read or written before this is decided.
#include <string>

struct CommandLineAnswer {
  enum Action { kRun, kPrint, kUsageError } action = kRun;
  std::string text;  // what to print: on standard output for kPrint, standard error for errors
  int exit_status = 0;
};

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv);
