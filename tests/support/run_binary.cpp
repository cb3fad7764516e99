#include "tests/support/run_binary.h"

#include <sys/wait.h>

#include <cstdio>

namespace testdb {

ProgramRun RunShell(const std::string& dir, const std::string& shell_command,
                    const std::string& redirection) {
  const std::string cmd = "cd '" + dir + "' && ( " + shell_command + " ) </dev/null " + redirection;
  ProgramRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return run;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  const int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  return run;
}

ProgramRun RunExportBinary(const std::string& dir, const std::string& arguments,
                           const std::string& redirection, const std::string& before) {
  return RunShell(dir, before + " '" GEDCOM_TXT_BINARY "' " + arguments, redirection);
}

}  // namespace testdb
