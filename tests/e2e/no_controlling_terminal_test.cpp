// Standard output on a terminal, but no controlling terminal to read keys from (a program
// started by setsid, by a daemon): each program says so under its own name, with the real
// cause.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

constexpr char kNoControllingTerminal[] =
    "standard input is not a terminal and the process has no controlling terminal to read keys "
    "from (open /dev/tty: No such device or address)";

TEST(NoControllingTerminal, EachProgramNamesItselfAndTheRealCause) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* binary;
    int status;
    std::string output;  // standard error, DIR for the directory
  } cases[] = {
      {OUTILS_BINARY, 1,
       std::string("outils: ") + kNoControllingTerminal +
           "; every dialog of this program waits for a person at the keyboard or the mouse, so "
           "run it in a terminal.\n"},
      {GEDCOM_TXT_BINARY, 1,
       std::string("gedcom-txt: ") + kNoControllingTerminal +
           "; running without a screen\nFile not found: GEDCOM.INX is not in DIR\n"},
      // The site builder speaks French, as its help, its pages and its report do.
      {GEDCOM_SITE_BINARY, 1,
       "gedcom-site : l'entrée standard n'est pas un terminal et le processus n'a pas de "
       "terminal de contrôle où lire les touches (open /dev/tty : périphérique ou adresse "
       "introuvable) ; le programme continue sans écran\nGEDCOM.txt est introuvable dans DIR : "
       "l'export (gedcom-txt) l'écrit avant de lancer le site.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.binary);
    testdb::TempDir dir;
    testtmux::TmuxSession tmux(80, 25,
                               "setsid -w " + testtmux::ShellQuote(c.binary) +
                                   " </dev/null 2>stderr.txt; echo $? >status.txt; read line",
                               dir.path);
    ASSERT_TRUE(tmux.ok()) << tmux.error();
    for (int waited = 0; waited < 20000 && testdb::ReadBytes(dir.File("status.txt")).empty();
         waited += 20)
      usleep(20 * 1000);
    EXPECT_EQ(testdb::ReadBytes(dir.File("status.txt")), std::to_string(c.status) + "\n");
    std::string expected = c.output;
    if (const size_t at = expected.find("DIR"); at != std::string::npos)
      expected.replace(at, 3, dir.path);
    EXPECT_EQ(testdb::ReadBytes(dir.File("stderr.txt")), expected);
  }
}

}  // namespace
