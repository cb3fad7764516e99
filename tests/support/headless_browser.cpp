/*
 * Runs the browser on one URL as a child process and collects the page it prints. DumpDom puts the
 * child's standard output on a pipe, reads until the output ends or the deadline passes, kills the
 * process group on a timeout, reaps the child and only then judges the result. The child's
 * standard error goes to a log in the profile directory, whose tail explains a failure.
 */
#include "tests/support/headless_browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace testbrowser {
namespace {

// The regular-file test is needed because a directory can pass the X_OK check too.
bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string ChromiumPath() {
  // A variable that is set decides alone: if it names nothing executable the answer is "", without
  // a look at PATH. An empty value counts as unset.
  if (const char* set = std::getenv("GEDCOM_CHROMIUM"); set != nullptr && *set != 0)
    return IsExecutable(set) ? set : "";
  return testdb::ProgramOnPath("chromium");
}

std::string FileUrl(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // Escapes byte by byte, so é in UTF-8 becomes %C3%A9. The unsigned type keeps c >> 4 a valid
  // index for bytes from 0x80 up.
  for (unsigned char c : path) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      url.push_back(static_cast<char>(c));
    } else {
      url.push_back('%');
      url.push_back(kHex[c >> 4]);
      url.push_back(kHex[c & 15]);
    }
  }
  return url;
}

Rendered DumpDom(const std::string& url, int timeout_ms) {
  Rendered result;
  const std::string browser = ChromiumPath();
  if (browser.empty()) {
    result.error = "no chromium";
    return result;
  }
  testdb::TempDir profile;  // a new empty profile: no state carried between pages or runs
  std::vector<std::string> args = {browser, "--headless", "--disable-gpu", "--disable-quic",
                                   "--no-first-run",
                                   // Without these it opens connections of its own, which a
                                   // closed network refuses.
                                   "--disable-background-networking", "--disable-component-update",
                                   "--disable-sync", "--user-data-dir=" + profile.path};
  // Its sandbox cannot start as root.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back("--dump-dom");
  args.push_back(url);
  // argv points into the strings of args, so args must not change from here on. execv needs the
  // closing null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out_pipe[2];
  // Close-on-exec drops both original pipe ends in the browser; the dup2 copy on descriptor 1 does
  // not carry the flag and stays open.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
    result.error = "pipe failed";
    return result;
  }
  const std::string log = profile.File("browser.log");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);  // its own group, so that its helpers can be ended with it
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, 0);
    const int log_fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log_fd >= 0) ::dup2(log_fd, 2);
    ::dup2(out_pipe[1], 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  if (pid < 0) {
    ::close(out_pipe[0]);
    result.error = "fork failed";
    return result;
  }
  ::setpgid(pid, pid);
  // Parent and child both call setpgid, so the group is set up whichever of them runs first,
  // before the kill below needs it.
  const long long deadline = NowMs() + timeout_ms;
  bool timed_out = false;
  char buf[65536];
  for (;;) {
    const long long left = deadline - NowMs();
    if (left <= 0) {
      timed_out = true;
      break;
    }
    pollfd p{out_pipe[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // On a poll timeout or error the loop goes back to the top, where the deadline decides.
    if (ready <= 0) continue;
    const ssize_t n = ::read(out_pipe[0], buf, sizeof buf);
    if (n > 0) {
      result.dom.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // Reached at the end of output or on a read error. The end is seen only once no process holds
    // the write end, which is why the parent closed its own copy after the fork.
    break;
  }
  ::close(out_pipe[0]);
  // The group is ours and cannot be another's before its leader is waited for.
  if (timed_out) ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const bool exited_ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Exit status 0 is not enough: an empty document also counts as a failure.
  result.ok = !timed_out && exited_ok && !result.dom.empty();
  if (!result.ok) {
    // Only the last 2000 bytes are kept. The status reported with them is the raw waitpid value,
    // so a failed exec, with exit code 127, shows as 32512.
    std::string messages = testdb::ReadBytes(log);
    if (messages.size() > 2000) messages = messages.substr(messages.size() - 2000);
    result.error = std::string(timed_out ? "timed out" : "browser failed") + " (status " +
                   std::to_string(status) + "): " + messages;
  }
  return result;
}

}  // namespace testbrowser
