/*
 * Finds a program file by its DOS name and replaces the running process with it. FindProgram tries
 * candidate names in order and classifies each match; ReplaceProcess takes a file name and execs
 * it. The exec hook and terminal callbacks are global, so they take effect only if installed
 * before ReplaceProcess runs.
 */
#include "platform/host/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/files.h"

namespace platform {
namespace {

ExecHook g_exec_hook = nullptr;
HandOverTerminal g_terminal;

}  // namespace

ProgramLookup LookUpProgramFile(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) {
    // stat follows links and so fails on a dangling one; lstat sees the link itself.
    struct stat link {};
    return ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? ProgramLookup::kBrokenLink
                                                                      : ProgramLookup::kMissing;
  }
  if (S_ISDIR(st.st_mode)) return ProgramLookup::kDirectory;
  if (!S_ISREG(st.st_mode)) return ProgramLookup::kNotRegular;
  return ::access(name.c_str(), X_OK) == 0 ? ProgramLookup::kFound : ProgramLookup::kNotExecutable;
}

std::vector<std::string> ProgramFileNames(const std::string& dos_name) {
  // A dot anywhere counts as an extension: "A.COM" yields only itself, "A" yields "A.EXE", then
  // "A".
  if (dos_name.find('.') != std::string::npos) return {dos_name};
  return {dos_name + ".EXE", dos_name};
}

FoundProgram FindProgram(const std::string& dos_name) {
  FoundProgram first_problem;
  for (const std::string& candidate : ProgramFileNames(dos_name)) {
    int error = 0;
    const std::string found = ResolveFileName(candidate, &error);
    if (error != 0) FatalForDirectoryLookup(candidate, error);
    if (found.empty()) continue;
    const FoundProgram answer{LookUpProgramFile(found), found};
    if (answer.result == ProgramLookup::kFound) return answer;
    // kMissing doubles as "nothing noted yet", so a later candidate's problem never replaces an
    // earlier one.
    if (first_problem.result == ProgramLookup::kMissing) first_problem = answer;
  }
  return first_problem;
}

void SetExecHook(ExecHook hook) {
  g_exec_hook = hook;
}

void SetHandOverTerminal(const HandOverTerminal& terminal) {
  g_terminal = terminal;
}

int ReplaceProcess(const std::string& file_name) {
  if (g_terminal.give_back != nullptr) g_terminal.give_back();
  if (g_exec_hook != nullptr) g_exec_hook(file_name);
  // Always through "./": the program is taken from the current directory, never from PATH.
  const std::string path = "./" + file_name;
  char* const argv[] = {const_cast<char*>(file_name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Saved first, since take_again may change errno.
  const int err = errno;
  if (g_terminal.take_again != nullptr) g_terminal.take_again();
  return err;
}

}  // namespace platform
