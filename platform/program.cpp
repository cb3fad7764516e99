/*
 * Finds a program file by its DOS name and replaces the running process with it, giving the
 * terminal back first.
 */
#include "platform/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"

namespace platform {
namespace {

ExecHook g_exec_hook = nullptr;

// The S_ISREG test is needed because a directory can pass X_OK too.
bool IsExecutableFile(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(name.c_str(), X_OK) == 0;
}

}  // namespace

// "PROG" tries "PROG.EXE", then "PROG"; a name with a dot is tried only as given. A candidate that
// cannot be executed does not end the search, so *not_executable may be true even when a name is
// returned: test the result first.
std::string FindProgram(const std::string& dos_name, bool* not_executable) {
  *not_executable = false;
  std::string candidates[2];
  int n = 0;
  if (dos_name.find('.') == std::string::npos) candidates[n++] = dos_name + ".EXE";
  candidates[n++] = dos_name;
  for (int i = 0; i < n; ++i) {
    const std::string found = ResolveFileName(candidates[i]);
    if (found.empty()) continue;
    if (IsExecutableFile(found)) return found;
    *not_executable = true;
  }
  return "";
}

void SetExecHook(ExecHook hook) {
  g_exec_hook = hook;
}

void ReplaceProcess(const std::string& file_name) {
  // Has to come before RestoreTerminal, since a frame is sent only while the session has the
  // terminal.
  PresentNow();
  RestoreTerminal();
  if (g_exec_hook != nullptr) g_exec_hook(file_name);
  // Always through "./": the program is taken from the current directory, never from PATH.
  const std::string path = "./" + file_name;
  char* const argv[] = {const_cast<char*>(file_name.c_str()), nullptr};
  ::execv(path.c_str(), argv);
  // Saved at once, because building the message may change errno.
  const int err = errno;
  if (err == ENOENT)
    Fatal("File not found", "cannot start " + file_name + ": " + std::strerror(err));
  if (err == EACCES || err == EPERM)
    Fatal("Permission denied", "cannot start " + file_name + ": " + std::strerror(err));
  Fatal("Illegal function call", "cannot start " + file_name + ": " + std::strerror(err));
}

}  // namespace platform
