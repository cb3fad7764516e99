/*
 * Follows a child process through the newlines in its log, polling until enough are there or the
 * child has ended.
 */
#include "tests/support/step_log.h"

#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "tests/support/database_writer.h"

namespace testdb {

int LinesOf(const std::string& path) {
  int lines = 0;
  for (char c : ReadBytes(path)) lines += c == '\n';
  return lines;
}

bool WaitForSteps(const std::string& steps, int lines, pid_t pid) {
  for (int i = 0; i < 5000; ++i) {
    if (LinesOf(steps) >= lines) return true;
    int status = 0;
    // This poll also reaps an ended child, so WaitFor can't collect its status afterwards.
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

int WaitFor(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

}  // namespace testdb
