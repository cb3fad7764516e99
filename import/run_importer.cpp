/*
 * Runs the whole command: parses the arguments, checks the road for --site, reads and converts the
 * input, writes the database, prints the report and at last follows the road. Each stage returns
 * an exit status as soon as it fails, with 2 for what the command line asks wrongly and 1 for
 * input or output that fails. Errors go through Fail to standard error, while the report goes to
 * standard output once the files are written.
 */
#include "import/run_importer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "import/command_line.h"
#include "import/database_files.h"
#include "import/database_place.h"
#include "import/gedcom_import.h"
#include "import/import_report.h"
#include "import/input_file.h"
#include "import/missing_media.h"
#include "import/progress_bar.h"
#include "import/road.h"
#include "platform/host/error_text.h"
#include "platform/host/paths.h"
#include "platform/host/printable_text.h"
#include "platform/host/standard_streams.h"
#include "platform/host/version.h"
#include "platform/host/whole_file.h"
#include "platform/terminal/console.h"
#include "tree/tree_store.h"

namespace {

constexpr size_t kLargeFile = 1 << 20;  // smaller files are read too fast for a progress bar

struct Progress {
  std::string name;
  // -1 is no percentage, so the first call draws its line even at 0 %.
  int last_percent = -1;
};

void ShowProgress(void* context, size_t done, size_t total) {
  auto* p = static_cast<Progress*>(context);
  const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  // Redrawing only when the whole percentage changes keeps a long import from flooding the
  // terminal.
  if (percent == p->last_percent) return;
  p->last_percent = percent;
  DrawProgressLine(ProgressLine(p->name, done, total, 79));
}

// Another program of the suite (an import, a site build) writes into the same folder: said on a
// terminal, then waited for.
void SayWaiting(void* context) {
  // The context is the place name that RunImporter hands to WriteDatabaseFiles along with this
  // callback.
  if (!platform::IsTerminal(platform::StandardStream::kError)) return;
  const std::string line = "gedcom-import : un autre programme de la suite écrit dans " +
                           *static_cast<const std::string*>(context) + " ; attente de sa fin…\n";
  // The line end is taken off before the escaping and written on its own afterwards.
  std::fputs(platform::EscapeTerminalControls(line.substr(0, line.size() - 1)).c_str(), stderr);
  std::fputs("\n", stderr);
}

int Fail(int status, const std::string& message) {
  // Each line made safe for the terminal on its own, the line ends kept.
  std::string text = "gedcom-import : " + message + "\n";
  std::string safe;
  // The text always ends in a line end, added above, so find succeeds on each turn and start
  // finishes exactly at the size.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    safe += platform::EscapeTerminalControls(text.substr(start, end - start)) + "\n";
    start = end + 1;
  }
  std::fputs(safe.c_str(), stderr);
  return status;
}

}  // namespace

int RunImporter(const std::vector<std::string>& args) {
  const CommandLine cl = ParseCommandLine(args);
  if (cl.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (cl.version) {
    std::fputs(platform::VersionLine("gedcom-import").c_str(), stdout);
    return 0;
  }
  if (!cl.error.empty())
    return Fail(2, cl.error + "\n" + UsageLine() + " (gedcom-import --help en dit plus)");

  Road road;
  std::string road_problem;
  if (cl.site)
    if (const int status = PrepareRoad(cl.directory, &road, &road_problem); status != 0)
      return Fail(status, road_problem);

  platform::InstallEndingSignalHandlers();
  GedcomInput input;
  std::string unreadable;
  if (!ReadGedcomInput(cl.input, &input, &unreadable)) return Fail(1, unreadable);

  // Nothing of the reading's progress is reused: this one counts the conversion, whose total is
  // known.
  Progress progress{platform::EscapeTerminalControls(input.noun)};
  const bool show =
      input.bytes.size() >= kLargeFile && platform::IsTerminal(platform::StandardStream::kError);
  ImportOptions options;
  options.root = cl.root;
  // The bytes are moved out of input here, so their size had to be tested above; label, noun and
  // folder stay usable for the messages and the report.
  ImportResult result =
      ImportGedcom(std::move(input.bytes), options, show ? ShowProgress : nullptr, &progress);
  // The header must hold the file's name and folder before MissingMedia runs, since media paths
  // are worked out from it.
  result.tree.header.file_name = cl.input == "-" ? "" : cl.input;
  result.tree.header.folder = input.folder;
  result.report.missing_media = MissingMedia(result.tree);
  // Erased before the status is looked at, so that neither an error nor the report lands on the
  // progress line.
  if (show) EraseProgressLine();

  if (result.status == ImportStatus::kNotGedcom)
    return Fail(
        1, input.noun + " n'est pas un fichier GEDCOM : sa première ligne devrait être « 0 HEAD »");
  if (result.status == ImportStatus::kRootNotFound)
    return Fail(2, "--root : aucune personne " + AsXref(cl.root) + " dans " + input.noun);

  std::string where = cl.directory.empty() ? "le répertoire courant" : cl.directory;
  // Asked before anything is written, so that a failure can tell the user whether an older
  // database is still there.
  const bool had_database = HoldsDatabase(cl.directory);
  std::vector<std::string> made;
  platform::OutputError error;
  bool written = MakeDatabaseDirectory(cl.directory, &made, &error);
  std::string failure = written ? "" : platform::OutputErrorText(error);
  // The short circuit keeps the first failure's text: when the directory cannot be made, the
  // writing is not tried.
  written = written && WriteDatabaseFiles(cl.directory, result.images, result.tree,
                                          tree::WriteTreeFile, &failure, SayWaiting, &where);
  if (!written) {
    // Only directories that this run made are in the list, so a folder that was there before is
    // left alone.
    platform::RemoveEmptyDirectories(made);
    return Fail(1, "base non écrite dans " + where + " : " + failure +
                       (had_database ? " ; l'ancienne base est inchangée" : ""));
  }

  std::string report = ReportText(result.report, input.label);
  report += platform::EscapeTerminalControls("Base écrite dans " + where +
                                             " : GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX, GEDCOM.DFT") +
            "\n" + TreeFileLine(result.tree, tree::kTreeFileName);
  std::fputs(report.c_str(), stdout);
  // Output may sit in the buffer until this point, so a full disk or a closed pipe can show up
  // only now. Flushing also puts the report ahead of whatever the export prints.
  if (std::fflush(stdout) != 0) return 1;
  if (!cl.site) return 0;
  const int status = FollowRoad(cl.directory, road, &road_problem);
  // PrepareRoad leaves the message empty when it succeeds, so a text here comes from FollowRoad;
  // without one, the status is the child's and is passed on silently.
  return road_problem.empty() ? status : Fail(status, road_problem);
}
