#pragma once
// Starting the next program of the suite in place of this one.
#include <string>

namespace platform {

// Finds a program of the current directory by its DOS name: with no extension, "NAME.EXE" in
// any letter case, else the plain name (exact, then any letter case). Never looks in PATH.
// Returns the file name, or "" when none exists. *not_executable is set when a candidate
// exists but is not an executable regular file.
std::string FindProgram(const std::string& dos_name, bool* not_executable);

// Draws the final screen, restores the terminal (the screen is not cleared) and replaces the
// process with the program, with no arguments. Does not return; a failure is fatal.
[[noreturn]] void ReplaceProcess(const std::string& file_name);

// Tests replace the final exec step; the hook must not return.
using ExecHook = void (*)(const std::string& file_name);
void SetExecHook(ExecHook hook);

}  // namespace platform
