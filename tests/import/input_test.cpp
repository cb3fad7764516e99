// What gedcom-import reads: a file, standard input ("-"), a pipe or a FIFO given by name give
// the same database byte for byte and the same report; anything else is refused at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "import/input_file.h"
#include "tests/import/import_runs.h"
#include "tests/support/database_writer.h"
#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testimport::kSample;
using testimport::ProgramRun;
using testimport::RunShellIn;
using testtmux::ShellQuote;

// Quoted once here, since the tests paste it into shell command lines.
const std::string kImport = ShellQuote(GEDCOM_IMPORT_BINARY);
const char* const kFiles[] = {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT"};

// The report without its first line, which names the input.
std::string ReportAfterName(const std::string& report) {
  // Without any line end, find gives npos, and npos + 1 is 0, so the whole report comes back.
  return report.substr(report.find('\n') + 1);
}

TEST(ImportInput, EveryKindOfInputGivesTheSameDatabaseAndReport) {
  testdb::TempDir dir;
  const std::string sample = ShellQuote(kSample);
  // The run on a named file is the reference; the cases below write to "sortie" and are compared
  // with it.
  const ProgramRun file = RunShellIn(dir.path, kImport + " " + sample + " par-nom");
  ASSERT_EQ(file.status, 0) << file.err;
  ASSERT_EQ(::mkfifo(dir.File("tube").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string command;
    std::string name;  // as the report names the input
  };
  // The process substitution needs bash, as a plain sh may not have it. Its name is given only as
  // "/dev/fd/" because the number after it can vary.
  const std::vector<Case> cases = {
      {"a pipe on standard input", "cat " + sample + " | " + kImport + " - sortie",
       "entrée standard"},
      {"a file on standard input", kImport + " - sortie < " + sample, "entrée standard"},
      // A writer that comes late: the FIFO is waited on, not read as empty.
      {"a FIFO by name", "(sleep 0.3; cat " + sample + " > tube) & " + kImport + " tube sortie",
       "tube"},
      {"a process substitution",
       "exec bash -c " + ShellQuote(kImport + " <(cat " + sample + ") sortie"), "/dev/fd/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder of the previous case is removed first, so its files cannot pass for the output of
    // this one.
    const ProgramRun run = RunShellIn(dir.path, "rm -rf sortie; " + c.command);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
    for (const char* name : kFiles)
      EXPECT_TRUE(testdb::ReadBytes(dir.File("sortie/") + name) ==
                  testdb::ReadBytes(dir.File("par-nom/") + name))
          << name << " differs from the file's";
    // rfind from position 0 tests for a prefix, which leaves the rest of the first line free.
    EXPECT_EQ(run.out.rfind("Fichier lu : " + c.name, 0), 0u) << run.out;
    // The reports differ in the folder name too, so "par-nom", 7 characters, is replaced in the
    // expected one. Its position is found in the full report and then reduced by the length of the
    // first line: with the line end at 30 and the name at 50, it is at 50 - 31 = 19. The name must
    // not occur in the first line.
    EXPECT_EQ(ReportAfterName(run.out),
              ReportAfterName(file.out).replace(
                  file.out.find("par-nom") - (file.out.find('\n') + 1), 7, "sortie"));
  }
}

// Never blocked on: each is refused in well under the time a wait would show.
TEST(ImportInput, WhatIsNeitherAFileNorAPipeIsRefusedAtOnce) {
  testdb::TempDir dir;
  ASSERT_EQ(mkdir(dir.File("dossier").c_str(), 0755), 0);
  // A listening socket gives the folder a real entry that is neither a file nor a pipe.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = dir.File("prise");
  // The strict comparison leaves room for the final null, which the zeroed address already holds,
  // as copy adds none.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  struct Case {
    std::string command;
    std::string message;
  };
  const std::vector<Case> cases = {
      {kImport + " dossier", "impossible de lire dossier (c'est un répertoire)"},
      {kImport + " /dev/null",
       "impossible de lire /dev/null (ce n'est ni un fichier ordinaire "
       "ni un tube)"},
      {kImport + " /dev/zero",
       "impossible de lire /dev/zero (ce n'est ni un fichier ordinaire "
       "ni un tube)"},
      {kImport + " prise",
       "impossible de lire prise (ce n'est ni un fichier ordinaire ni un "
       "tube)"},
      {kImport + " - </dev/null",
       "impossible de lire l'entrée standard (ce n'est ni un fichier "
       "ordinaire ni un tube)"},
      {kImport + " - <dossier", "impossible de lire l'entrée standard (c'est un répertoire)"},
      {kImport + " absent.ged",
       "impossible de lire absent.ged (fichier ou répertoire "
       "introuvable)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const auto start = std::chrono::steady_clock::now();
    // The time limit keeps a blocked importer from hanging the tests: timeout would end it with a
    // status other than 1.
    const ProgramRun run = RunShellIn(dir.path, "exec timeout 10 " + c.command);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "gedcom-import : " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    // Three seconds is well below the limit of 10 yet leaves room for a slow machine.
    EXPECT_LT(took, std::chrono::seconds(3));
  }
  ::close(listener);
  // Only the two entries made above remain, so a refused input has created no database folder.
  EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"dossier", "prise"}));
}

// A script that runs a shell command line, for the pseudo-terminal (it starts a program alone).
std::string Script(const testdb::TempDir& dir, const std::string& command) {
  // The script lies in the test folder, which is why it appears in the final list of entries.
  const std::string script = dir.File("run.sh");
  testdb::WriteBytes(script, "#!/bin/sh\n" + command + "\n");
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(ImportInput, ATerminalOnStandardInputIsRefusedWithTheWayToDoIt) {
  testdb::TempDir dir;
  // With exec, the importer replaces the shell, so the status waited for below is its own.
  testpty::PtyProcess pty(Script(dir, "exec " + kImport + " - arbre"), dir.path, 25, 80);
  ASSERT_GT(pty.pid, 0);
  // The end of the output arrives only if the program finishes without a key being typed.
  ASSERT_TRUE(pty.ReadToEnd(5000)) << "it waits for the keyboard: " << pty.output;
  const int status = pty.Wait(5000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  // A terminal shows both outputs as one stream with its own line ends, so the message is searched
  // for instead of compared whole.
  EXPECT_NE(pty.output.find("gedcom-import : impossible de lire l'entrée standard (c'est un "
                            "terminal ; donnez le fichier par son nom, ou par un tube : zcat "
                            "famille.ged.gz | gedcom-import - arbre)"),
            std::string::npos)
      << pty.output;
  // The folder "arbre" was not created.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"run.sh"});
}

// The folder that the tree's media paths are relative to: a regular file's, absolute; none for
// what comes through a pipe.
TEST(ImportInput, TheFolderOfTheInput) {
  struct Case {
    const char* name;
    const char* folder;
  };
  // The folder is worked out from the text alone: ".." is kept, not resolved, and a file at the
  // root gives "/" rather than an empty name.
  for (const Case& c : std::vector<Case>{{"famille.ged", "/home/marie"},
                                         {"arbre/famille.ged", "/home/marie/arbre"},
                                         {"../famille.ged", "/home/marie/.."},
                                         {"/srv/g/famille.ged", "/srv/g"},
                                         {"/famille.ged", "/"}}) {
    EXPECT_EQ(AbsoluteFolderOf(c.name, "/home/marie"), c.folder) << c.name;
  }

  testdb::TempDir dir;
  testdb::WriteBytes(dir.File("a.ged"), "0 HEAD\n0 TRLR\n");
  GedcomInput input;
  std::string message;
  {
    // The relative name is read from inside the folder, and the block then restores the previous
    // one. The folder is checked after that, when only an absolute path still fits.
    testdb::ScopedChdir here(dir.path);
    ASSERT_TRUE(ReadGedcomInput("a.ged", &input, &message)) << message;
  }
  EXPECT_EQ(input.folder, dir.path);
  EXPECT_EQ(input.bytes, "0 HEAD\n0 TRLR\n");

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  // Closing the writing end is what tells the reader that the input is over; without it the read
  // would go on waiting.
  std::thread writer([&] {
    EXPECT_EQ(::write(ends[1], "0 HEAD\n", 7), 7);
    ::close(ends[1]);
  });
  // The same input object is used again, so the empty folder expected below also shows that the
  // one from the regular file was cleared.
  ASSERT_TRUE(ReadGedcomInput("/dev/fd/" + std::to_string(ends[0]), &input, &message)) << message;
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(input.folder, "");
  EXPECT_EQ(input.bytes, "0 HEAD\n");
}

}  // namespace
