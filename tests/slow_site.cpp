// The site builder with its file calls slowed down, so that a test can interrupt it part-way or
// start another program while it holds its folder (it writes nothing of its own in the folder,
// which the tests compare whole). SLOW_SITE_WRITE_MS: every write of a page waits that long.
// SLOW_SITE_STEPS=<file>: every step of putting the site and its report in place (each sync and
// each rename) is written to that file as one line ("syncfs", "fsync", "rename site") just before
// it is done, then waited on for SLOW_SITE_PAUSE_MS milliseconds (default 30): a test kills it
// after the step it wants. SLOW_SITE_NO_EXCHANGE=1 takes the road of file systems that cannot
// exchange two folders.
#include <cstdlib>

#include "platform/host/directory_output.h"
#include "site/site_program.h"
#include "tests/stepped_file_calls.h"

int main(int argc, char** argv) {
  const char* steps = std::getenv("SLOW_SITE_STEPS");
  if (steps != nullptr && *steps != 0)
    LogFileSteps(steps, MicrosecondsFromEnvironment("SLOW_SITE_PAUSE_MS", 30000));
  if (const useconds_t delay = MicrosecondsFromEnvironment("SLOW_SITE_WRITE_MS", 0); delay > 0)
    SlowWrites(delay);
  if (const char* off = std::getenv("SLOW_SITE_NO_EXCHANGE"); off != nullptr && *off == '1')
    platform::SetDirectoryExchangeForTest(false);
  return RunSiteBuilder(argc, argv);
}
