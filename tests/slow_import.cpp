// The importer with its file calls slowed down, so that a test can interrupt it part-way.
// Writes its process number to import.pid first. By default every write of the database is
// slowed, so that the temporaries exist for a while. With SLOW_IMPORT_STEPS=<file>, every step of
// putting the files in place (each sync and each rename) is written to that file as one line
// ("fsync", "rename GEDCOM.DAT") just before it is done, then waited on for
// SLOW_IMPORT_PAUSE_MS milliseconds (default 30): a test kills it after the step it wants.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "import/run_importer.h"
#include "tests/stepped_file_calls.h"

int main(int argc, char** argv) {
  if (FILE* f = std::fopen("import.pid", "w")) {
    std::fprintf(f, "%d\n", static_cast<int>(getpid()));
    std::fclose(f);
  }
  const char* steps = std::getenv("SLOW_IMPORT_STEPS");
  if (steps != nullptr && *steps != 0)
    LogFileSteps(steps, MicrosecondsFromEnvironment("SLOW_IMPORT_PAUSE_MS", 30000));
  else
    SlowWrites(20000);
  return RunImporter(std::vector<std::string>(argv + 1, argv + argc));
}
