#pragma once
// Running another program of the suite as a child and taking its outcome as this one's.
#include <string>

namespace platform {

struct ChildOutcome {
  bool started = false;  // false: it could not be started; `error` says why
  int error = 0;         // the system's error number when it was not started
  int status = 0;        // its exit status, when it exited
  int signal = 0;        // the signal that ended it, else 0
};

// Runs `program` (an absolute path: never looked up in PATH) with no arguments, in `dir` ("" is
// the current directory), with this process's standard streams and environment, without a
// shell, and waits for it to end. Standard output and error are flushed first. While it runs,
// the terminal's Ctrl-C and Ctrl-\ (SIGINT, SIGQUIT) are left to it: it ends by them, and its
// outcome says so; the child starts with them as this process had them.
ChildOutcome RunProgramIn(const std::string& program, const std::string& dir);

// Ends this process as the child ended: for a signal, by the same signal (the shell reports it
// as it would have for the child); otherwise returns the exit status to end with.
int EndAsChildEnded(const ChildOutcome& outcome);

}  // namespace platform
