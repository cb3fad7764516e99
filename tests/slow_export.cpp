// The export step with every record read slowed down, so that an end-to-end test can interrupt
// it part-way. Writes its process number to export.pid first.
#include <unistd.h>

#include <cstdio>

#include "export/startup.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"
#include "platform/terminal/console.h"

namespace {

ssize_t SlowPread(int fd, void* buf, size_t n, off_t offset) {
  usleep(4000);
  return ::pread(fd, buf, n, offset);
}

}  // namespace

int main() {
  if (FILE* f = std::fopen("export.pid", "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(getpid()));
    std::fclose(f);
  }
  platform::TheFileCalls().pread = SlowPread;
  platform::StartConsole("gedcom-txt");
  RunExportStep();
}
