// The importer with its file calls slowed down, so that a test can interrupt it part-way.
// Writes its process number to import.pid first. By default every write of the database is
// slowed, so that the temporaries exist for a while. With SLOW_IMPORT_STEPS=<file>, every step of
// putting the files in place (each sync and each rename) is written to that file as one line
// ("fsync", "rename GEDCOM.DAT") just before it is done, then waited on for
// SLOW_IMPORT_PAUSE_MS milliseconds (default 30): a test kills it after the step it wants.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "import/run_importer.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"

namespace {

const char* g_steps = nullptr;
useconds_t g_pause_us = 30000;

ssize_t SlowWrite(int fd, const void* buf, size_t n) {
  usleep(20000);
  return ::write(fd, buf, n);
}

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

int SteppedRename(const char* from, const char* to) {
  const char* slash = std::strrchr(to, '/');
  Step(std::string("rename ") + (slash != nullptr ? slash + 1 : to));
  return ::rename(from, to);
}

}  // namespace

int main(int argc, char** argv) {
  if (FILE* f = std::fopen("import.pid", "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(getpid()));
    std::fclose(f);
  }
  g_steps = std::getenv("SLOW_IMPORT_STEPS");
  if (g_steps != nullptr && *g_steps != 0) {
    if (const char* pause = std::getenv("SLOW_IMPORT_PAUSE_MS"))
      g_pause_us = static_cast<useconds_t>(std::atoi(pause)) * 1000;
    platform::TheFileCalls().fsync = SteppedFsync;
    platform::TheFileCalls().rename = SteppedRename;
  } else {
    platform::TheFileCalls().write = SlowWrite;
  }
  return RunImporter(std::vector<std::string>(argv + 1, argv + argc));
}
