#pragma once
// Runs a program as a user would from a shell, without a terminal, and collects what it said.
#include <sys/types.h>

#include <string>
#include <vector>

namespace testdb {

struct ProgramRun {
  int status = -1;  // exit status, or 128 + the signal that ended it
  std::string output;
};

// `shell_command` runs under /bin/sh in dir with standard input from /dev/null; output is what
// it writes on the streams that `redirection` sends to the pipe (both by default).
ProgramRun RunShell(const std::string& dir, const std::string& shell_command,
                    const std::string& redirection = "2>&1");

// gedcom-txt with `arguments`; `before` stands before its path in the same shell command
// ("ulimit -n 5; exec", "exec timeout 10").
ProgramRun RunExportBinary(const std::string& dir, const std::string& arguments = "",
                           const std::string& redirection = "2>&1",
                           const std::string& before = "exec");

// One run of `binary` in dir as a whole process, timed: standard streams on /dev/null and no
// controlling terminal, so that nothing can reach one. The milliseconds it took, or -1 when it
// did not exit with status 0. For benchmarks.
double TimedDetachedRunMs(const char* binary, const std::string& dir);

struct TimedRun {
  int status = -1;   // exit status, or 128 + the signal that ended it
  double ms = -1;    // wall time from the start to the end
  long peak_kb = 0;  // the child's peak resident memory (ru_maxrss of its wait4)
};

// As TimedDetachedRunMs for any command line (argv[0] is the program's path), in its own
// session, its environment this process's with `changes` made: "NAME=value" sets NAME, a bare
// "NAME" removes it.
TimedRun TimedDetachedRun(const std::vector<std::string>& argv, const std::string& dir,
                          const std::vector<std::string>& changes = {});

// Starts the command line argv in dir as TimedDetachedRun does, standard output into the file
// `output` when it is given, and does not wait: its process number, or -1. The caller waits for
// it (or kills it part-way).
pid_t StartDetached(const std::vector<std::string>& argv, const std::string& dir,
                    const std::vector<std::string>& changes = {}, const std::string& output = "");

// The program `name` found in a directory of PATH (as a shell finds it), or "" when it is not
// there.
std::string ProgramOnPath(const std::string& name);

}  // namespace testdb
