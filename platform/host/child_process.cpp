#include "platform/host/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

// Writes the errno of a failed chdir or exec to the parent through the pipe that exec closes.
[[noreturn]] void ChildFailed(int report_fd) {
  const int err = errno;
  (void)!::write(report_fd, &err, sizeof err);
  ::_exit(127);
}

}  // namespace

ChildOutcome RunProgramIn(const std::string& program, const std::string& dir) {
  ChildOutcome outcome;
  std::fflush(stdout);  // what this process said comes before what the child says
  std::fflush(stderr);
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    outcome.error = errno;
    return outcome;
  }
  // As system() does: ignored here from before the fork, so that the terminal's Ctrl-C ends the
  // child alone and this process learns of it from the child's outcome.
  struct sigaction ignore {
  }, saved_int{}, saved_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &saved_int);
  ::sigaction(SIGQUIT, &ignore, &saved_quit);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // A handler of ours becomes the default action at exec; a signal the user's shell ignored
    // stays ignored.
    ::sigaction(SIGINT, &saved_int, nullptr);
    ::sigaction(SIGQUIT, &saved_quit, nullptr);
    ::close(report[0]);
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ChildFailed(report[1]);
    const size_t slash = program.rfind('/');
    const std::string name = slash == std::string::npos ? program : program.substr(slash + 1);
    char* const argv[] = {const_cast<char*>(name.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    ChildFailed(report[1]);
  }
  const int fork_error = errno;
  ::close(report[1]);
  if (pid < 0) {
    outcome.error = fork_error;
  } else {
    int child_error = 0;
    ssize_t n;
    while ((n = ::read(report[0], &child_error, sizeof child_error)) < 0 && errno == EINTR) {
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (n == static_cast<ssize_t>(sizeof child_error)) {
      outcome.error = child_error;
    } else {
      outcome.started = true;
      outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
      outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
  }
  ::close(report[0]);
  ::sigaction(SIGINT, &saved_int, nullptr);
  ::sigaction(SIGQUIT, &saved_quit, nullptr);
  return outcome;
}

int EndAsChildEnded(const ChildOutcome& outcome) {
  if (outcome.signal == 0) return outcome.status;
  std::fflush(stdout);
  std::fflush(stderr);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(outcome.signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, outcome.signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(outcome.signal);
  return 128 + outcome.signal;  // a signal whose default action does not end a process
}

}  // namespace platform
