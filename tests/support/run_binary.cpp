/*
 * Runs programs in two ways. RunShell and RunExportBinary go through a shell and collect output
 * from a pipe; StartDetached forks and executes directly, in a session of its own, and
 * TimedDetachedRun waits for that child and measures it. Both ways reduce the wait status to one
 * number, and -1 stands for a run that gave none.
 */
#include "tests/support/run_binary.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace testdb {

ProgramRun RunShell(const std::string& dir, const std::string& shell_command,
                    const std::string& redirection) {
  // The parentheses make the redirections apply to the whole command, even one of several parts.
  // Single quotes let dir contain spaces, but dir must not contain a single quote itself.
  const std::string cmd = "cd '" + dir + "' && ( " + shell_command + " ) </dev/null " + redirection;
  ProgramRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return run;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.output.append(buf, n);
  const int st = pclose(p);
  // A program killed by signal 9 gives 137, whether the shell reports that as its exit status or
  // was itself replaced by the program and killed.
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  return run;
}

ProgramRun RunExportBinary(const std::string& dir, const std::string& arguments,
                           const std::string& redirection, const std::string& before) {
  return RunShell(dir, before + " '" GEDCOM_TXT_BINARY "' " + arguments, redirection);
}

double TimedDetachedRunMs(const char* binary, const std::string& dir) {
  const TimedRun run = TimedDetachedRun({binary}, dir);
  return run.status == 0 ? run.ms : -1;
}

// Returns in the parent only; the child either becomes the program or exits with 126 (no such
// directory) or 127 (not started).
pid_t StartDetached(const std::vector<std::string>& argv, const std::string& dir,
                    const std::vector<std::string>& changes, const std::string& output) {
  // Everything the child needs is made before the fork: it only calls async-signal-safe
  // functions.
  const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool changed = false;
    // Names are compared up to the equals sign. The change "LANG=C" drops an inherited
    // "LANG=fr_FR" here and is appended below; a bare "LANG" is only dropped.
    for (const std::string& change : changes) changed |= name_of(change) == name_of(entry);
    if (!changed) environment.push_back(entry);
  }
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) environment.push_back(change);
  // These arrays point into the strings of argv and environment, so both must be complete by now:
  // a later push_back could move the strings and leave the pointers dangling.
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  for (std::string& e : environment) envp.push_back(e.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(null_fd, 2);
    // The file is opened before chdir, so a relative output path counts from the caller's
    // directory, while a relative program path counts from dir. execve does not search PATH.
    if (!output.empty())
      ::dup2(::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 1);
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::setsid();
    ::execve(args[0], args.data(), envp.data());
    ::_exit(127);
  }
  return pid;
}

// The time includes preparing the environment and the fork, as the clock starts before
// StartDetached.
TimedRun TimedDetachedRun(const std::vector<std::string>& argv, const std::string& dir,
                          const std::vector<std::string>& changes) {
  TimedRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = StartDetached(argv, dir, changes);
  if (pid < 0) return run;
  int status = 0;
  rusage usage{};
  // wait4 reports the usage of this one child, where getrusage would mix in other children already
  // waited for. An interrupted wait is repeated.
  while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  run.ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  run.status = WIFEXITED(status)     ? WEXITSTATUS(status)
               : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                     : -1;
  run.peak_kb = usage.ru_maxrss;
  return run;
}

std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    const size_t colon = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // An empty entry in PATH means the current directory: "/usr/bin::/bin" tries "./name" second.
    const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
    struct stat st {};
    // Directories usually carry execute permission too, so the test for a regular file is needed
    // beside access.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
    if (colon == std::string::npos) return "";
    start = colon + 1;
  }
}

}  // namespace testdb
