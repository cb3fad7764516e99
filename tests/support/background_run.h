#pragma once
// A program started without a terminal, as a script or cron starts it: standard input from
// /dev/null, standard output and error into a file, every signal at its default action and no
// core file. For tests that send it signals part-way.
#include <sys/types.h>

#include <string>

namespace testdb {

struct BackgroundRun {
  // Starts `binary` with no arguments in `dir`, its output into dir/`output_name`. pid is -1
  // on failure.
  BackgroundRun(const std::string& binary, const std::string& dir,
                const std::string& output_name = "output.txt");
  // Kills the program if it still runs (it is our own child).
  ~BackgroundRun();
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;

  // Waits for the program to end, at most timeout_ms; the wait status, or -1 on timeout.
  int Wait(int timeout_ms);

  pid_t pid = -1;
  int status = -1;
};

}  // namespace testdb
