#include "import/run_importer.h"

#include <cstdio>
#include <string>
#include <vector>

#include "import/command_line.h"
#include "import/database_files.h"
#include "import/gedcom_import.h"
#include "import/import_report.h"
#include "import/progress_bar.h"
#include "platform/host/printable_text.h"
#include "platform/host/standard_streams.h"
#include "platform/host/whole_file.h"
#include "platform/terminal/console.h"

namespace {

constexpr size_t kLargeFile = 1 << 20;  // smaller files are read too fast for a progress bar

struct Progress {
  std::string name;
  int last_percent = -1;
};

void ShowProgress(void* context, size_t done, size_t total) {
  auto* p = static_cast<Progress*>(context);
  const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
  if (percent == p->last_percent) return;
  p->last_percent = percent;
  const std::string line = "\r" + ProgressLine(p->name, done, total, 79) + "\x1b[K";
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

void ClearProgress() {
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
}

int Fail(int status, const std::string& message) {
  // Each line made safe for the terminal on its own, the line ends kept.
  std::string text = "gedcom-import : " + message + "\n";
  std::string safe;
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
  if (!cl.error.empty())
    return Fail(2, cl.error + "\nUsage : gedcom-import [--root ID] FICHIER.ged [RÉPERTOIRE]" +
                       " (gedcom-import --help en dit plus)");

  platform::InstallEndingSignalHandlers();
  std::string bytes;
  int code = 0;
  if (!platform::ReadWholeFile(cl.input, &bytes, &code))
    return Fail(1, "impossible de lire " + cl.input + " (" + SystemErrorText(code) + ")");

  Progress progress{platform::EscapeTerminalControls(cl.input)};
  const bool show =
      bytes.size() >= kLargeFile && platform::IsTerminal(platform::StandardStream::kError);
  ImportOptions options;
  options.root = cl.root;
  const ImportResult result =
      ImportGedcom(std::move(bytes), options, show ? ShowProgress : nullptr, &progress);
  if (show) ClearProgress();

  if (result.status == ImportStatus::kNotGedcom)
    return Fail(
        1, cl.input + " n'est pas un fichier GEDCOM : sa première ligne devrait être « 0 HEAD »");
  if (result.status == ImportStatus::kRootNotFound)
    return Fail(2, "--root : aucune personne " + AsXref(cl.root) + " dans " + cl.input);

  const std::string where = cl.directory.empty() ? "le répertoire courant" : cl.directory;
  platform::OutputError error;
  if (!WriteDatabaseFiles(cl.directory, result.images, &error))
    return Fail(1, "base non écrite dans " + where + " : " + OutputErrorText(error) +
                       " ; l'ancienne base est inchangée");

  std::string report = ReportText(result.report, cl.input);
  report += platform::EscapeTerminalControls("Base écrite dans " + where +
                                             " : GEDCOM.INX, GEDCOM.DAT, GEDCOM.IFX, GEDCOM.DFT") +
            "\n";
  std::fputs(report.c_str(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
