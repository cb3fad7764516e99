// gedcom-txt: the "Création des Fichiers Temporaires" step of the site-creation suite. Reads the
// GEDCOM database of the current directory, writes GEDCOM.txt and starts Tavinel4 in its place.
// It reads no settings; its only arguments are --help and --version.
#include <cstdio>

#include "export/command_line.h"
#include "export/startup.h"
#include "platform/terminal/console.h"

int main(int argc, char** argv) {
  const CommandLineAnswer answer = ReadCommandLine(argc, argv);
  if (answer.action != CommandLineAnswer::kRun) {
    std::fputs(answer.text.c_str(), answer.action == CommandLineAnswer::kPrint ? stdout : stderr);
    return answer.exit_status;
  }
  platform::StartConsole("gedcom-txt");
  RunExportStep();
}
