// Every program of the suite tells the same version, the project's, in the same form, and
// reads, writes and draws nothing to do so; its --help is a usage text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

struct Program {
  const char* name;
  const char* binary;
  const char* usage;  // how its --help begins
};

const std::vector<Program> kSuite = {
    {"gedcom-import", GEDCOM_IMPORT_BINARY, "Usage : gedcom-import "},
    {"gedcom-txt", GEDCOM_TXT_BINARY, "Usage: gedcom-txt "},
    {"gedcom-site", GEDCOM_SITE_BINARY, "Usage : gedcom-site "},
    {"outils", OUTILS_BINARY, "Usage: outils "},
};

TEST(SuiteVersion, EveryProgramTellsTheProjectsVersionAndTouchesNothing) {
  for (const Program& p : kSuite) {
    SCOPED_TRACE(p.name);
    testdb::TempDir dir;
    const std::string program = testtmux::ShellQuote(p.binary);
    const testdb::ProgramRun version = testdb::RunShell(dir.path, program + " --version", "");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(p.name) + " " GEDCOM_PROJECT_VERSION "\n");
    const testdb::ProgramRun quiet =
        testdb::RunShell(dir.path, program + " --version", "2>&1 >/dev/null");
    EXPECT_EQ(quiet.output, "") << "nothing on standard error";
    const testdb::ProgramRun help = testdb::RunShell(dir.path, program + " --help", "");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind(p.usage, 0), 0u) << help.output;
    EXPECT_TRUE(dir.Entries().empty());
  }
}

}  // namespace
