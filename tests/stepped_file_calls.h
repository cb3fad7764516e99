#pragma once
// The file calls of the suite's writers slowed, for the programs that tests interrupt part-way
// (tests/slow_import.cpp, tests/slow_site.cpp).
#include <sys/types.h>

// Every step of putting files in place (each fsync, syncfs and rename) is written to the file
// `steps` as one line ("fsync", "syncfs", "rename GEDCOM.DAT": the name it renames to) just
// before it is done, then waited on for `pause_us` microseconds: a test kills the program after
// the step it wants.
void LogFileSteps(const char* steps, useconds_t pause_us);

// Every write waits `delay_us` microseconds first, so that the files being written exist for a
// while.
void SlowWrites(useconds_t delay_us);

// The milliseconds of the environment variable `name` in microseconds, or `otherwise`.
useconds_t MicrosecondsFromEnvironment(const char* name, useconds_t otherwise);
