#pragma once
// The log of steps that a slowed program of the suite writes (tests/slow_import.cpp,
// tests/slow_site.cpp): one line per step of putting its files in place, written just before
// the step, so that a test can interrupt it after the step it wants.
#include <sys/types.h>

#include <string>

namespace testdb {

// The lines the log holds so far.
int LinesOf(const std::string& path);

// Waits until the log holds `lines` lines (at most 10 s); false if the program `pid` (a child of
// this process) ended first.
bool WaitForSteps(const std::string& steps, int lines, pid_t pid);

// Waits for the child `pid` to end; its wait status.
int WaitFor(pid_t pid);

}  // namespace testdb
