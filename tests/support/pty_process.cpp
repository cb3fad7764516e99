/*
 * Runs a program as the child of a new pseudo-terminal and plays the person and the terminal at
 * the other end. The reading methods poll the master descriptor against a deadline and pass each
 * chunk to AnswerQueries, which types the reply a waiting program expects. A master of -1 means
 * that there is no terminal and a pid of -1 that there is no child left to wait for; the other
 * methods test these values, so they can still be called after HangUp or Wait.
 */
#include "tests/support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace testpty {
namespace {

// The steady clock keeps deadlines right when the system time is changed during a test.
long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// forkpty returns twice: the child, with pid 0, goes on to become the program, and the parent
// keeps the master side. The child leaves by _exit on failure, so it never returns into the test's
// code: 126 when the directory cannot be entered, 127 when the program cannot be started.
PtyProcess::PtyProcess(const std::string& binary, const std::string& dir, int rows, int cols,
                       bool ignore_hangup) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    // An ignored signal stays ignored across exec, so setting it here reaches the program.
    if (ignore_hangup) ::signal(SIGHUP, SIG_IGN);
    ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  if (pid < 0) master = -1;
}

PtyProcess::~PtyProcess() {
  // Wait(0) looks once and also collects a child that has already ended. Only one still running is
  // killed, and the second Wait then collects it so that no zombie stays.
  if (pid > 0 && Wait(0) == -1) {
    ::kill(pid, SIGKILL);
    Wait(5000);
  }
  if (master >= 0) ::close(master);
}

// The search covers all output kept so far, so text that arrived in an earlier read succeeds at
// once. To wait for a second appearance, the caller must clear `output` first.
bool PtyProcess::ReadUntil(const std::string& text, int timeout_ms) {
  const long long deadline = NowMs() + timeout_ms;
  while (output.find(text) == std::string::npos) {
    const long long left = deadline - NowMs();
    if (left <= 0 || master < 0) return false;
    pollfd p{master, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the deadline decides.
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) return output.find(text) != std::string::npos;  // EIO: the program has gone
    output.append(buf, static_cast<size_t>(n));
    AnswerQueries(buf, static_cast<size_t>(n));
  }
  return true;
}

bool PtyProcess::ReadToEnd(int timeout_ms) {
  const long long deadline = NowMs() + timeout_ms;
  while (master >= 0) {
    const long long left = deadline - NowMs();
    if (left <= 0) return false;
    pollfd p{master, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buf[65536];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) return true;  // EIO once the last descriptor of the terminal is closed
    output.append(buf, static_cast<size_t>(n));
    AnswerQueries(buf, static_cast<size_t>(n));
  }
  return false;
}

// Queries are still answered here, as a program waiting for its reply would otherwise stall the
// measurement.
long long PtyProcess::DrainToEnd(int timeout_ms) {
  const long long deadline = NowMs() + timeout_ms;
  long long total = 0;
  while (master >= 0) {
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd p{master, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buf[65536];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;  // EIO once the last descriptor of the terminal is closed
    total += n;
    AnswerQueries(buf, static_cast<size_t>(n));
  }
  return total;
}

void PtyProcess::AnswerQueries(const char* chunk, size_t n) {
  static constexpr char kQuery[] = "\x1b[c";
  std::string seen = tail_ + std::string(chunk, n);
  // A query split as "\x1b[" and "c" is found when the second chunk arrives, because the first two
  // bytes were kept in tail_.
  for (size_t at = seen.find(kQuery); at != std::string::npos; at = seen.find(kQuery, at + 1))
    Type("\x1b[?1;2c");
  // Two bytes are one fewer than the query has: enough to complete a split one, too few to hold a
  // whole one and answer it twice.
  tail_ = seen.size() >= 2 ? seen.substr(seen.size() - 2) : seen;
}

void PtyProcess::Type(const std::string& bytes) {
  if (master >= 0) {
    const ssize_t ignored = ::write(master, bytes.data(), bytes.size());
    (void)ignored;
  }
}

// Setting master to -1 keeps the destructor from closing the descriptor again.
void PtyProcess::HangUp() {
  if (master >= 0) ::close(master);
  master = -1;
}

// The result is the raw status of waitpid, to be read with WIFEXITED and its kin. A timeout of 0
// checks once without sleeping.
int PtyProcess::Wait(int timeout_ms) {
  if (pid <= 0) return -1;
  const long long deadline = NowMs() + timeout_ms;
  for (;;) {
    int status = 0;
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      // Once collected, the process number may be given to another process, so it is forgotten
      // before the destructor could signal it.
      pid = -1;
      return status;
    }
    if (done < 0 && errno != EINTR) return -1;
    if (NowMs() >= deadline) return -1;
    ::usleep(5000);
  }
}

}  // namespace testpty
