/*
 * Puts functions that log or wait into the call table of platform::TheFileCalls(), so a program's
 * own code runs unchanged while a test gets time to stop it. Each replacement does its extra work
 * first, then makes the real call and hands back its result. Their settings sit in file-level
 * variables, because a replacement has to keep the signature of the call it stands for.
 */
#include "tests/stepped_file_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/file_calls.h"

namespace {

// Only the pointer is kept, so the caller's string must stay valid as long as steps are logged.
const char* g_steps = nullptr;
useconds_t g_pause_us = 0, g_write_us = 0;

// Appends the step's line and waits.
void Step(const std::string& line) {
  // Opened and closed again for each step, so that the line is already in the file during the
  // wait, when a test may kill the program.
  const int fd = ::open(g_steps, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) {
    const std::string text = line + "\n";
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
  }
  usleep(g_pause_us);
}

int SteppedFsync(int fd) {
  Step("fsync");
  return ::fsync(fd);
}

int SteppedSyncfs(int fd) {
  Step("syncfs");
  return ::syncfs(fd);
}

int SteppedRename(const char* from, const char* to) {
  const char* slash = std::strrchr(to, '/');
  Step(std::string("rename ") + (slash != nullptr ? slash + 1 : to));
  return std::rename(from, to);
}

ssize_t SlowWrite(int fd, const void* buf, size_t n) {
  usleep(g_write_us);
  return ::write(fd, buf, n);
}

}  // namespace

void LogFileSteps(const char* steps, useconds_t pause_us) {
  g_steps = steps;
  g_pause_us = pause_us;
  platform::FileCalls& calls = platform::TheFileCalls();
  calls.fsync = SteppedFsync;
  calls.syncfs = SteppedSyncfs;
  calls.rename = SteppedRename;
}

void SlowWrites(useconds_t delay_us) {
  g_write_us = delay_us;
  platform::TheFileCalls().write = SlowWrite;
}

useconds_t MicrosecondsFromEnvironment(const char* name, useconds_t otherwise) {
  const char* value = std::getenv(name);
  // A value of "30" gives 30000; text that does not start with a number gives 0, not `otherwise`.
  return value != nullptr && *value != 0 ? static_cast<useconds_t>(std::atoi(value)) * 1000
                                         : otherwise;
}
