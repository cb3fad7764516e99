// The site builder with its file calls slowed down, so that a test can interrupt it part-way or
// start another program while it holds its folder (it writes nothing of its own in the folder,
// which the tests compare whole).
// SLOW_SITE_WRITE_MS: every write of a page waits that long. SLOW_SITE_STEPS=<file>: every step
// of putting the site and its report in place (each sync and each rename) is written to that
// file as one line ("syncfs", "fsync", "rename site") just before it is done, then waited on for
// SLOW_SITE_PAUSE_MS milliseconds (default 30): a test kills it after the step it wants.
// SLOW_SITE_NO_EXCHANGE=1 takes the road of file systems that cannot exchange two folders.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/directory_output.h"
#include "platform/host/file_calls.h"
#include "site/site_program.h"

namespace {

const char* g_steps = nullptr;
useconds_t g_pause_us = 30000, g_write_us = 0;

// Appends the step's line and waits.
void Step(const std::string& line) {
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

useconds_t Milliseconds(const char* name, useconds_t otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != 0 ? static_cast<useconds_t>(std::atoi(value)) * 1000
                                         : otherwise;
}

}  // namespace

int main(int argc, char** argv) {
  platform::FileCalls& calls = platform::TheFileCalls();
  g_steps = std::getenv("SLOW_SITE_STEPS");
  if (g_steps != nullptr && *g_steps != 0) {
    g_pause_us = Milliseconds("SLOW_SITE_PAUSE_MS", g_pause_us);
    calls.fsync = SteppedFsync;
    calls.syncfs = SteppedSyncfs;
    calls.rename = SteppedRename;
  }
  g_write_us = Milliseconds("SLOW_SITE_WRITE_MS", 0);
  if (g_write_us > 0) calls.write = SlowWrite;
  if (const char* off = std::getenv("SLOW_SITE_NO_EXCHANGE"); off != nullptr && *off == '1')
    platform::SetDirectoryExchangeForTest(false);
  return RunSiteBuilder(argc, argv);
}
