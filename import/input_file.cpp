/*
 * Pulls the whole operand into memory, from standard input for "-" and by name for the rest, and
 * turns a failed read into a French sentence. ReadGedcomInput gives the platform reader
 * ShowBytesRead as a callback with a ReadingProgress as its context, so the state of the progress
 * line lasts just as long as the call. The kind the reader reports then decides both the reason
 * given for a failure and whether the input has a folder.
 */
#include "import/input_file.h"

#include "import/progress_bar.h"
#include "platform/host/error_text.h"
#include "platform/host/files.h"
#include "platform/host/printable_text.h"
#include "platform/host/standard_streams.h"
#include "platform/host/whole_file.h"

namespace {

constexpr size_t kShownFrom = 1 << 20;  // smaller inputs are read too fast for a progress line

struct ReadingProgress {
  std::string name;  // as the line shows it
  size_t last_tenth = 0;
  bool shown = false;
};

// Only for a pipe: a file's size is known, and its reading is shown with a percentage as it is
// decoded. Redrawn at each tenth of a megabyte, from the first megabyte on.
void ShowBytesRead(void* context, size_t done, long long total) {
  auto* p = static_cast<ReadingProgress*>(context);
  // A tenth is 104857 bytes, so the first megabyte falls in tenth 10: it differs from the initial
  // last_tenth of 0 and the first line gets drawn.
  const size_t tenth = done / (kShownFrom / 10);
  if (total >= 0 || done < kShownFrom || tenth == p->last_tenth) return;
  p->last_tenth = tenth;
  p->shown = true;
  DrawProgressLine(BytesReadLine(p->name, done, 79));
}

std::string Why(const platform::InputReading& reading) {
  switch (reading.kind) {
    case platform::InputKind::kTerminal:
      return "c'est un terminal ; donnez le fichier par son nom, ou par un tube : "
             "zcat famille.ged.gz | gedcom-import - arbre";
    case platform::InputKind::kOther:
      return "ce n'est ni un fichier ordinaire ni un tube";
    default:
      return platform::SystemErrorText(reading.error);
  }
}

}  // namespace

std::string AbsoluteFolderOf(const std::string& name, const std::string& working_directory) {
  const size_t slash = name.rfind('/');
  // For "/famille.ged" the folder part before the slash is empty, which the code below would take
  // for a name without a folder.
  if (slash == 0) return "/";
  const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
  if (!folder.empty() && folder[0] == '/') return folder;
  return folder.empty() ? working_directory : working_directory + "/" + folder;
}

bool ReadGedcomInput(const std::string& operand, GedcomInput* input, std::string* message) {
  const bool standard_input = operand == "-";
  input->label = standard_input ? "entrée standard" : operand;
  input->noun = standard_input ? "l'entrée standard" : operand;
  ReadingProgress progress{platform::EscapeTerminalControls(input->noun)};
  const bool show = platform::IsTerminal(platform::StandardStream::kError);
  const platform::ReadProgressFn shown = show ? ShowBytesRead : nullptr;
  const platform::InputReading reading =
      standard_input ? platform::ReadWholeStandardInput(&input->bytes, shown, &progress)
                     : platform::ReadWholeInput(operand, &input->bytes, shown, &progress);
  // The line is wiped before either outcome, so that an error message starts on an empty line.
  if (progress.shown) EraseProgressLine();
  if (!reading.ok) {
    *message = "impossible de lire " + input->noun + " (" + Why(reading) + ")";
    return false;
  }
  input->folder = !standard_input && reading.kind == platform::InputKind::kRegular
                      ? AbsoluteFolderOf(operand, platform::CurrentDirectoryName())
                      : "";
  return true;
}
