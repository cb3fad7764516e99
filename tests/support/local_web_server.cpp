#include "tests/support/local_web_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <regex>

#include "tests/support/run_binary.h"

namespace testbrowser {

bool LocalWebServer::Available() {
  return testdb::RunShell("/", "command -v python3 >/dev/null && python3 -c 'import http.server'")
             .status == 0;
}

LocalWebServer::LocalWebServer(const std::string& folder) {
  if (!Available()) {
    error_ = "python3 is not installed";
    return;
  }
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setpgid(0, 0);
    // The port on standard output; its log of requests goes nowhere.
    ::dup2(out[1], 1);
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 2);
    ::execlp("python3", "python3", "-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
             "--directory", folder.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  if (pid_ < 0) {
    ::close(out[0]);
    error_ = "fork failed";
    return;
  }
  ::setpgid(pid_, pid_);
  // "Serving HTTP on 127.0.0.1 port 41234 (http://127.0.0.1:41234/) ..."
  std::string said;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The whole line: it may come in several writes, the port's digits split among them.
  const std::regex port("port ([0-9]+) .*\n");
  std::smatch m;
  while (!std::regex_search(said, m, port) && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, 200) <= 0) continue;
    char chunk[512];
    const ssize_t n = ::read(out[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    said.append(chunk, static_cast<size_t>(n));
  }
  output_ = out[0];  // kept open: a write to a closed pipe would end it
  if (std::regex_search(said, m, port))
    url_ = "http://127.0.0.1:" + m[1].str() + "/";
  else
    error_ = "the server did not start: " + said;
}

std::string LocalWebServer::State() {
  if (pid_ <= 0) return "not started";
  int status = 0;
  const pid_t got = ::waitpid(pid_, &status, WNOHANG);
  if (got == 0) return "running";
  pid_ = -1;  // waited for: nothing left to end
  if (got < 0) return "gone";
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

LocalWebServer::~LocalWebServer() {
  if (output_ >= 0) ::close(output_);
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace testbrowser
