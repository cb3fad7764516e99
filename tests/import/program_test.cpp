// gedcom-import as a user runs it: the sample through the whole chain byte for byte, what it
// says and its exit status on each kind of failure, a signal while it writes, and the progress
// line on a terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/import/import_runs.h"
#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testtmux::ShellQuote;

using testimport::Import;
using testimport::kSample;
using testimport::LargeGedcom;
using testimport::ProgramRun;
using testimport::RunIn;

// The import writes the database into an empty folder, then the export run in that same folder
// reads it back. An error in either program, or a disagreement between them about the records,
// shows up in the final text.
TEST(ImportProgram, TheSampleGivesTheExpectedExportByteForByte) {
  testdb::TempDir dir;
  testdb::InstallNextProgram(dir.path, "Tavinel4");
  const ProgramRun import = Import(dir.path, {kSample});
  ASSERT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(import.err, "");
  EXPECT_NE(import.out.find("Personnes lues : 37, écrites : 37\n"), std::string::npos)
      << import.out;
  EXPECT_NE(import.out.find("Familles lues : 16, écrites : 16\n"), std::string::npos);
  EXPECT_NE(import.out.find("Personnes reprises par l'export : 37 (toutes)\n"), std::string::npos);
  EXPECT_NE(import.out.find("Dates non comprises : 0\n"), std::string::npos);
  EXPECT_NE(import.out.find("Base écrite dans le répertoire courant : GEDCOM.INX, GEDCOM.DAT, "
                            "GEDCOM.IFX, GEDCOM.DFT\n"),
            std::string::npos);

  const ProgramRun exported = RunIn(dir.path, GEDCOM_TXT_BINARY, {});
  ASSERT_EQ(exported.status, 0) << exported.out << exported.err;
  EXPECT_EQ(testdb::ReadBytes(dir.File("TAVINEL4.RAN")), "started\n");
  const std::string golden =
      testdb::ReadBytes(GEDCOM_SOURCE_DIR "/tests/import/data/famille-GEDCOM.txt");
  // 37 persons at 974 bytes each make 36038 bytes. The reference is measured first, so a damaged
  // reference is not taken for a fault of the export.
  ASSERT_EQ(golden.size(), 37u * 974);
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not two texts of 36
  // KB.
  EXPECT_TRUE(testdb::ReadBytes(dir.File("GEDCOM.txt")) == golden)
      << "GEDCOM.txt differs from tests/import/data/famille-GEDCOM.txt";
}

TEST(ImportProgram, IntoAnotherDirectory) {
  testdb::TempDir dir, elsewhere;
  const ProgramRun run = Import(dir.path, {kSample, elsewhere.path});
  ASSERT_EQ(run.status, 0) << run.err;
  // With a directory given, nothing may be written in the one the program was started from.
  EXPECT_TRUE(dir.Entries().empty());
  EXPECT_EQ(elsewhere.Entries(), (std::vector<std::string>{"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX",
                                                           "GEDCOM.INX", "GEDCOM.sqlite"}));
  EXPECT_NE(run.out.find("Base écrite dans " + elsewhere.path), std::string::npos);
}

// A missing DIR is made with its missing parents, as mkdir -p makes them under the umask; when
// the database cannot be written after all, the directories made for it go again.
TEST(ImportProgram, AMissingDirectoryIsMadeWithItsParents) {
  // Each mask gets a fresh folder, so that all three directories are made anew under it.
  for (const char* mask : {"022", "027", "077"}) {
    SCOPED_TRACE(mask);
    testdb::TempDir dir;
    // The mask is set in the shell that runs the importer, which leaves the mask of the test
    // process as it was.
    const ProgramRun run = testimport::RunShellIn(
        dir.path, std::string("umask ") + mask + "; " + ShellQuote(GEDCOM_IMPORT_BINARY) + " " +
                      ShellQuote(kSample) + " arbre/2024/famille");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Base écrite dans arbre/2024/famille : GEDCOM.INX"), std::string::npos);
    // The mask is read as octal and taken away from 0777: 022 gives 0755, 027 gives 0750 and 077
    // gives 0700. The parents must come out with the same mode as the last directory.
    const unsigned expected = 0777u & ~std::stoul(mask, nullptr, 8);
    for (const char* made : {"arbre", "arbre/2024", "arbre/2024/famille"}) {
      struct stat st {};
      ASSERT_EQ(::stat(dir.File(made).c_str(), &st), 0) << made;
      EXPECT_EQ(st.st_mode & 07777, expected) << made;
    }
    EXPECT_EQ(testdb::EntriesOf(dir.File("arbre/2024/famille")),
              (std::vector<std::string>{"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX", "GEDCOM.INX",
                                        "GEDCOM.sqlite"}));
  }
  // Files of 1 KB at most: the message fits, the person records do not.
  testdb::TempDir dir;
  // This one exists before the run, so it must survive the failure, while 2024 and famille, made
  // by the run, must go.
  ASSERT_EQ(mkdir(dir.File("arbre").c_str(), 0755), 0);
  const ProgramRun full =
      testimport::RunShellIn(dir.path, "ulimit -f 1; " + ShellQuote(GEDCOM_IMPORT_BINARY) + " " +
                                           ShellQuote(kSample) + " arbre/2024/famille");
  // Passing the size limit raises SIGXFSZ, which by default kills the process. A status of 1 with
  // a message shows that the importer outlives it and treats it as a failed write.
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err.rfind("gedcom-import : base non écrite dans arbre/2024/famille : ", 0), 0u)
      << full.err;
  EXPECT_NE(full.err.find("(taille limite des fichiers atteinte)\n"), std::string::npos)
      << full.err;
  EXPECT_EQ(testdb::EntriesOf(dir.File("arbre")), std::vector<std::string>{})
      << "the directories made for the database are left behind";
}

// A database imported again keeps each file's permissions (a private genealogy stays private);
// a killed run's temporaries are removed, a live run's and names that are not ours stay.
TEST(ImportProgram, AReplacedDatabaseKeepsItsPermissionsAndLeftoversOfAKilledRunGo) {
  testdb::TempDir dir;
  ASSERT_EQ(Import(dir.path, {kSample}).status, 0);
  // Only two of the files are made private, so the second import has to carry over each file's own
  // mode and not one mode for the whole set.
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT"})
    ASSERT_EQ(::chmod(dir.File(name).c_str(), 0600), 0);
  testdb::WriteBytes(dir.File(".GEDCOM.DAT.Xy12ab"), "a killed run's partial records");
  // This name begins like the leftover above but must stay, so the cleaning can't go by the prefix
  // .GEDCOM.DAT. alone.
  testdb::WriteBytes(dir.File(".GEDCOM.DAT.old"), "not ours");
  ASSERT_EQ(Import(dir.path, {kSample}).status, 0);
  struct stat st {};
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT"}) {
    ASSERT_EQ(::stat(dir.File(name).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
  }
  ASSERT_EQ(::stat(dir.File("GEDCOM.IFX").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u & ~static_cast<unsigned>(::umask(::umask(0))));
  // The list is exact: the file ending in Xy12ab is gone, the one ending in .old is kept, and the
  // second import left no temporary of its own.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{".GEDCOM.DAT.old", "GEDCOM.DAT", "GEDCOM.DFT",
                                                     "GEDCOM.IFX", "GEDCOM.INX", "GEDCOM.sqlite"}));
}

TEST(ImportProgram, HelpAndBadCommandLines) {
  testdb::TempDir dir;
  const ProgramRun help = Import(dir.path, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.out.rfind("Usage : gedcom-import [--root ID] [--site] FICHIER.ged [RÉPERTOIRE]\n", 0),
      0u)
      << help.out;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The file a.ged does not exist, yet these cases complain of the arguments: the command line is
  // checked before any file is opened. The last case needs the sample read to know that I99 is
  // absent, and still counts as a bad command line. It also shows that --root=I99 is accepted and
  // that the identifier is completed to @I99@.
  const std::vector<Case> cases = {
      {{}, "il manque le fichier GEDCOM à lire"},
      {{"--verbose", "a.ged"}, "option inconnue : --verbose"},
      {{"a.ged", "dir", "extra"}, "trop d'arguments : extra"},
      {{"a.ged", "--root"}, "--root attend l'identifiant d'une personne"},
      {{"--root", "@I1@x@", "a.ged"}, "--root : identifiant illisible : @I1@x@"},
      {{"--root=I99", kSample}, "--root : aucune personne @I99@ dans " + kSample},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Import(dir.path, c.args);
    // Status 2 is for a command line that can't be carried out; failures to read or write give 1,
    // as the next test checks.
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 can only match at the very start, so this asks whether the message
    // begins with the expected text; what follows it is left free.
    EXPECT_EQ(run.err.rfind("gedcom-import : " + c.message, 0), 0u) << run.err;
    EXPECT_TRUE(dir.Entries().empty());
  }
  // "--" ends the options: a file may begin with "-".
  testdb::WriteBytes(dir.File("-x.ged"), "0 HEAD\n0 TRLR\n");
  // Written after the loop, which requires an empty folder. The file has a header and a trailer
  // and no person, and importing it still succeeds.
  EXPECT_EQ(Import(dir.path, {"--", "-x.ged"}).status, 0);
}

TEST(ImportProgram, FailuresNameTheFileAndKeepThePreviousDatabase) {
  testdb::TempDir dir;
  // Short marker texts stand in for a database: any rewriting of a file, even a partial one,
  // changes its bytes.
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"})
    testdb::WriteBytes(dir.File(name), std::string("old ") + name);
  testdb::WriteBytes(dir.File("photo.jpg"), "\xFF\xD8\xFF\xE0 JFIF");
  testdb::WriteBytes(dir.File("a-file"), "x");
  ASSERT_EQ(mkdir(dir.File("a-directory").c_str(), 0755), 0);
  // A database that cannot be replaced: a directory stands under one of its names.
  ASSERT_EQ(mkdir(dir.File("old-base").c_str(), 0755), 0);
  // Three names can be replaced and the fourth can't, so the importer must find the obstacle
  // before it has put any of the others in place.
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX"})
    testdb::WriteBytes(dir.File("old-base/") + name, std::string("old ") + name);
  ASSERT_EQ(mkdir(dir.File("old-base/GEDCOM.DFT").c_str(), 0755), 0);
  // Taken once everything is set up; each failing run below must leave exactly these names, with
  // no temporary and no new directory.
  const std::vector<std::string> before = dir.Entries();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Messages are compared by their beginning. Those that end with a newline fix the whole line, so
  // a claim that the old database is unchanged can't follow where there was none. The one for
  // /proc/nouveau stops before the reason given by the system.
  const std::vector<Case> cases = {
      {{"absent.ged"}, "impossible de lire absent.ged (fichier ou répertoire introuvable)"},
      {{"a-directory"}, "impossible de lire a-directory (c'est un répertoire)"},
      {{"photo.jpg"},
       "photo.jpg n'est pas un fichier GEDCOM : sa première ligne devrait être « 0 HEAD »"},
      // Where there was no database, none is said to be unchanged.
      {{kSample, "a-file"},
       "base non écrite dans a-file : a-file : création impossible (ce n'est pas un "
       "répertoire)\n"},
      {{kSample, "a-file/sub"},
       "base non écrite dans a-file/sub : a-file : création impossible (ce n'est pas un "
       "répertoire)\n"},
      {{kSample, "/proc/nouveau"},
       "base non écrite dans /proc/nouveau : /proc/nouveau : création impossible"},
      {{kSample, "/proc"},
       "base non écrite dans /proc : /proc/GEDCOM.INX : création impossible (fichier ou "
       "répertoire introuvable)\n"},
      // Where there was one, it is.
      {{kSample, "old-base"},
       "base non écrite dans old-base : old-base/GEDCOM.DFT : création impossible (c'est un "
       "répertoire) ; l'ancienne base est inchangée\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProgramRun run = Import(dir.path, c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("gedcom-import : " + c.message, 0), 0u) << run.err;
    EXPECT_EQ(dir.Entries(), before);
    // The database in the current folder is checked after every case, including those whose target
    // was another directory.
    for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"})
      EXPECT_EQ(testdb::ReadBytes(dir.File(name)), std::string("old ") + name);
  }
}

TEST(ImportProgram, ControlBytesInNamesNeverReachTheTerminal) {
  testdb::TempDir dir;
  // No such file exists, so its name comes back in the error message: the first way for bytes
  // chosen by someone else to reach the screen.
  const ProgramRun run = Import(dir.path, {"bad\x1b[2Jname.ged"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
  // The second way is the contents of the .ged: this date holds the sequence that sets a
  // terminal's title, opened by ESC and ended by BEL, so both bytes are looked for in the report.
  testdb::WriteBytes(dir.File("a.ged"),
                     "0 HEAD\n0 @I1@ INDI\n1 BIRT\n2 DATE \x1b]0;title\x07 1850\n0 TRLR\n");
  const ProgramRun report = Import(dir.path, {"a.ged"});
  EXPECT_EQ(report.status, 0);
  EXPECT_EQ(report.out.find('\x1b'), std::string::npos) << report.out;
  EXPECT_EQ(report.out.find('\x07'), std::string::npos) << report.out;
}

// A header that says ANSEL over UTF-8 bytes, as some programs write it: the bytes decide, the
// report says so, and the name keeps its letter.
TEST(ImportProgram, AHeaderThatLiesAboutItsCharacterSetIsCaughtAndSaid) {
  testdb::TempDir dir;
  // The literal is cut after \xB6 because the d and e that follow are hexadecimal digits and would
  // be read as part of the escape.
  testdb::WriteBytes(dir.File("lies.ged"),
                     "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Anna /L\xC3\xB6"
                     "derup/\n1 SEX F\n0 TRLR\n");
  const ProgramRun run = Import(dir.path, {"lies.ged"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Fichier lu : lies.ged (UTF-8, 6 lignes)\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Attention : le fichier se dit ANSEL mais est écrit en UTF-8 : lu en "
                         "UTF-8 (1 caractère non ASCII).\n"),
            std::string::npos)
      << run.out;
  // The surname is stored in capitals with one byte per letter, so the two bytes C3 B6 become the
  // single byte 99. Read as ANSEL they would not have given one letter, and the letters after it
  // would have moved.
  EXPECT_EQ(testdb::ReadBytes(dir.File("GEDCOM.DAT")).substr(20, 8),
            "L\x99"
            "DERUP ");
}

TEST(ImportProgram, ASignalWhileWritingKeepsThePreviousDatabase) {
  // Each of these signals ends a process by default, so each could cut a write short.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) {
    SCOPED_TRACE(sig);
    testdb::TempDir dir;
    testdb::WriteBytes(dir.File("big.ged"), LargeGedcom());
    for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"})
      testdb::WriteBytes(dir.File(name), std::string("old ") + name);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The slowed importer keeps the files half written long enough for the signal to land in the
    // middle. It is started in the folder itself, without a directory argument, so the old
    // database there is the one at stake.
    if (pid == 0) {
      ::chdir(dir.path.c_str());
      ::execl(SLOW_IMPORT_BINARY, SLOW_IMPORT_BINARY, "big.ged", static_cast<char*>(nullptr));
      // If the exec fails, _exit leaves at once, without running the exit handlers or flushing the
      // buffers copied from the test process.
      _exit(127);
    }
    // Wait until the temporary files exist, then interrupt.
    bool writing = false;
    // At most 2000 waits of 5 ms, about ten seconds, so an importer that never starts writing
    // fails the test and does not hang it.
    for (int i = 0; i < 2000 && !writing; ++i) {
      for (const auto& name : dir.Entries()) writing |= name.rfind(".GEDCOM.DAT.", 0) == 0;
      if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(writing) << "the database was never being written";
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // The importer must die of the signal itself, and not exit with a status of its own, so that
    // whoever started it can tell that it was interrupted.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"})
      EXPECT_EQ(testdb::ReadBytes(dir.File(name)), std::string("old ") + name);
    // No temporary and no GEDCOM.sqlite remain. The file import.pid comes from the slowed
    // importer, which leaves it in its working directory.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"GEDCOM.DAT", "GEDCOM.DFT", "GEDCOM.IFX",
                                                       "GEDCOM.INX", "big.ged", "import.pid"}));
  }
}

// A file's progress line gives the percentage read; a pipe's, whose size is not known until it
// ends, first counts the megabytes read, then gives the percentage as its records are read.
TEST(ImportProgram, OnATerminalAProgressLineIsShownThenErased) {
  testdb::TempDir dir;
  testdb::WriteBytes(dir.File("big.ged"), LargeGedcom());
  struct Case {
    std::string command;
    std::string shown;    // the input's name on the progress line
    std::string counted;  // the first count of bytes read, "" for none
    std::string label;    // the input's name in the report
  };
  const std::string importer = ShellQuote(GEDCOM_IMPORT_BINARY);
  // The file is passed by name in one case and through a pipe in the other. In both, the status of
  // the script is the importer's: exec puts it in the place of the shell, and a pipeline returns
  // the status of its last command.
  const std::vector<Case> cases = {
      {"exec " + importer + " big.ged", "big.ged", "", "big.ged"},
      {"cat big.ged | " + importer + " -", "l'entrée standard",
       "\rLecture de l'entrée standard : 1,0 Mo lus\x1b[K", "entrée standard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string script = dir.File("run.sh");
    // The command goes into a script because the terminal is given one program to run, and the
    // second case needs a shell for its pipe.
    testdb::WriteBytes(script, "#!/bin/sh\n" + c.command + "\n");
    chmod(script.c_str(), 0755);
    testpty::PtyProcess pty(script, dir.path, 25, 80);
    ASSERT_GT(pty.pid, 0);
    ASSERT_TRUE(pty.ReadUntil("Base écrite", 20000)) << pty.output;
    const int status = pty.Wait(20000);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string& out = pty.output;
    // For a file this is 0, the start of the output. For the pipe it is where the count of
    // megabytes appears, and the search for the percentage starts there, which proves the order of
    // the two.
    const size_t counted = c.counted.empty() ? 0 : out.find(c.counted);
    ASSERT_NE(counted, std::string::npos) << out.substr(0, 300);
    if (c.counted.empty()) {
      EXPECT_EQ(out.find(" Mo lus"), std::string::npos) << "a file's size is known";
    }
    const size_t first = out.find("\rLecture de " + c.shown + " [", counted);
    ASSERT_NE(first, std::string::npos) << out.substr(0, 300);
    EXPECT_NE(out.find("] 100 %\x1b[K", first), std::string::npos);
    // Redrawing the line puts text between the carriage return and the erase code. The two side by
    // side mean that the line was wiped and nothing written in its place.
    const size_t erased = out.find("\r\x1b[K", first);
    const size_t report = out.find("Fichier lu : " + c.label);
    ASSERT_NE(erased, std::string::npos);
    EXPECT_LT(erased, report) << "the progress line is erased before the report";
  }
  // What a user is left with on the screen: the report, no trace of the progress line.
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  // The checks above read the raw bytes; tmux applies them as a terminal does and shows what
  // remains. The word fini is printed once the importer has ended, so the screen is captured after
  // the last erasure.
  testtmux::TmuxSession tmux(100, 30, ShellQuote(GEDCOM_IMPORT_BINARY) + " big.ged; echo fini",
                             dir.path);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("fini", 20000)) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("Personnes lues : 12000, écrites : 12000"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Lecture de"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("[###"), std::string::npos) << screen;
}

}  // namespace
