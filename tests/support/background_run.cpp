/*
 * Forks and execs a program with its streams, signals and core limit set in the child, then lets
 * the parent poll for its end. The constructor returns without waiting; Wait reaps the child and
 * keeps its status, and the destructor relies on that to tell whether there is anything left to
 * kill.
 */
#include "tests/support/background_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testdb {

BackgroundRun::BackgroundRun(const std::string& binary, const std::string& dir,
                             const std::string& output_name) {
  const std::string output = dir + "/" + output_name;
  pid = ::fork();
  if (pid != 0) return;
  // The child: only async-signal-safe calls until the exec.
  if (::chdir(dir.c_str()) != 0) ::_exit(126);
  const int in = ::open("/dev/null", O_RDONLY);
  const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) ::_exit(126);
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(out, 2);
  // If the runner had a standard stream closed, open may have returned 0, 1 or 2 itself, and
  // closing that would undo the redirection.
  if (in > 2) ::close(in);
  if (out > 2) ::close(out);
  // Whatever the test runner ignores or blocks, the program starts as a shell would start it.
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
  ::_exit(127);
}

BackgroundRun::~BackgroundRun() {
  if (pid > 0 && Wait(0) == -1) {
    ::kill(pid, SIGKILL);
    Wait(5000);
  }
}

int BackgroundRun::Wait(int timeout_ms) {
  // A child can be reaped only once, so later calls answer from the stored status.
  if (status != -1 || pid <= 0) return status;
  for (int waited = 0;; waited += 10) {
    int s = 0;
    if (::waitpid(pid, &s, WNOHANG) == pid) return status = s;
    if (waited >= timeout_ms) return -1;
    ::usleep(10 * 1000);
  }
}

}  // namespace testdb
