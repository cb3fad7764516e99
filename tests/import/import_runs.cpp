/*
 * Runs command lines through the shell and collects the exit status and both outputs. The other
 * runners build on RunShellIn: Import passes the importer to RunIn, which quotes each word and
 * hands over the line.
 */
#include "tests/import/import_runs.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/database_writer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace testimport {

using testtmux::ShellQuote;

const std::string kSample = GEDCOM_SOURCE_DIR "/examples/famille.ged";

ProgramRun RunShellIn(const std::string& dir, const std::string& command) {
  // The outputs go to a folder of their own, so a test that lists dir finds only what the command
  // left there.
  testdb::TempDir outputs;
  // The parentheses make the redirections cover the whole command line, pipes and lists included;
  // a redirection inside them still wins. If cd fails, the command does not run.
  const std::string cmd = "cd " + ShellQuote(dir) + " && ( " + command + " ) </dev/null >" +
                          ShellQuote(outputs.File("out")) + " 2>" + ShellQuote(outputs.File("err"));
  const int st = std::system(cmd.c_str());
  ProgramRun run;
  // A command that a signal ended: 128 + the signal, as a shell reports it.
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
  run.out = testdb::ReadBytes(outputs.File("out"));
  run.err = testdb::ReadBytes(outputs.File("err"));
  return run;
}

ProgramRun RunIn(const std::string& dir, const std::string& binary,
                 const std::vector<std::string>& args) {
  std::string cmd = ShellQuote(binary);
  for (const auto& a : args) cmd += " " + ShellQuote(a);
  return RunShellIn(dir, cmd);
}

ProgramRun Import(const std::string& dir, const std::vector<std::string>& args) {
  return RunIn(dir, GEDCOM_IMPORT_BINARY, args);
}

std::string LargeGedcom() {
  std::string s = "0 HEAD\n1 CHAR UTF-8\n";
  // Identifiers are unique, while the surnames repeat over 97 values.
  for (int i = 1; i <= 12000; ++i) {
    const std::string n = std::to_string(i);
    s += "0 @I" + n + "@ INDI\n1 NAME Personne" + n + " /Famille" + std::to_string(i % 97) +
         "/\n1 SEX M\n1 BIRT\n2 DATE 12 JAN 1850\n2 PLAC Rouen, Seine-Maritime, France\n"
         "1 NOTE Une note assez longue pour que le fichier pèse son poids de lignes.\n";
  }
  return s + "0 TRLR\n";
}

}  // namespace testimport
