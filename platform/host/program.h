#pragma once
// Starting the next program of the suite in place of this one.
#include <string>
#include <vector>

namespace platform {

// The name under which a step of the suite finds the next program in its directory.
constexpr char kNextProgramName[] = "Tavinel4";

// What the look-up of a program found.
enum class ProgramLookup {
  kFound,          // file_name can be started
  kMissing,        // no file of that name
  kNotExecutable,  // a regular file without the right to run it
  kDirectory,      // the name is a directory
  kBrokenLink,     // a symbolic link to nothing
  kNotRegular,     // a FIFO, a device, a socket
};
struct FoundProgram {
  ProgramLookup result = ProgramLookup::kMissing;
  std::string file_name;  // the name on disk: the program when found, else the first problem
};

// What `path` names, for starting it as a program: kFound when it is a file this process may
// run (symbolic links followed).
ProgramLookup LookUpProgramFile(const std::string& path);

// The names a program is looked for under, in order: "NAME.EXE" for a DOS name without an
// extension, then the name itself (each then matched in any letter case).
std::vector<std::string> ProgramFileNames(const std::string& dos_name);

// Finds a program of the current directory by its DOS name: with no extension, "NAME.EXE" in
// any letter case, else the plain name (exact, then any letter case). Never looks in PATH.
// When no candidate can be started, the answer is the first candidate's problem. A directory
// that cannot be read is fatal (files.h, FatalForDirectoryLookup): the program may be there.
FoundProgram FindProgram(const std::string& dos_name);

// Gives the terminal back (through the hand-over's terminal, below) and replaces the process
// with the program, with no arguments. Returns only when the system cannot start it (a file it
// cannot run: ENOEXEC; a script whose interpreter is missing: ENOENT; a file system mounted
// without execution: EACCES): then the terminal is taken again, for the caller's fatal report,
// and the answer is the errno of the failure.
[[nodiscard]] int ReplaceProcess(const std::string& file_name);

// The terminal's part of a hand-over, from the layer that has a terminal (the terminal session
// installs it when it starts): give_back draws the final screen and restores the terminal (the
// screen is not cleared) before the exec; take_again takes it again as it was when the exec
// failed. A member left null is skipped: without a terminal session there is nothing to do.
struct HandOverTerminal {
  void (*give_back)() = nullptr;
  void (*take_again)() = nullptr;
};
void SetHandOverTerminal(const HandOverTerminal& terminal);

// Tests replace the final exec step; the hook must not return.
using ExecHook = void (*)(const std::string& file_name);
void SetExecHook(ExecHook hook);

}  // namespace platform
