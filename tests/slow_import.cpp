// The importer with every write of the database slowed down, so that a test can interrupt it
// while the temporary files exist. Writes its process number to import.pid first.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "import/run_importer.h"
#include "platform/host/file_calls.h"
#include "platform/host/files.h"

namespace {

ssize_t SlowWrite(int fd, const void* buf, size_t n) {
  usleep(20000);
  return ::write(fd, buf, n);
}

}  // namespace

int main(int argc, char** argv) {
  if (FILE* f = std::fopen("import.pid", "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(getpid()));
    std::fclose(f);
  }
  platform::TheFileCalls().write = SlowWrite;
  return RunImporter(std::vector<std::string>(argv + 1, argv + argc));
}
