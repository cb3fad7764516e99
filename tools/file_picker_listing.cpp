// The file picker's listing: files, directories and drives of the current place, and the
// information alert's text.
#include <algorithm>

#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "tools/text_fields.h"
#include "ui/buttons.h"

namespace picker {
namespace {

constexpr int16_t kOrdinary = 0, kHidden = 2, kSystem = 4, kHiddenSystem = 6, kVolume = 8,
                  kDirectories = 16;

std::string DriveLine(char letter) {
  std::string line = std::string("[") + letter + ":]";
  line.resize(40, ' ');
  return line;
}

std::string Plural(long long n) {
  return n > 1 ? "s" : "";
}

}  // namespace

void Relist(State& s) {
  const FilePickerOptions& options = TheFilePickerOptions();
  s.last_drawn = 0;
  s.count = 0;
  s.total_bytes = 0;
  s.lines.assign(kTableLines + 1, std::string());

  std::vector<std::string> label(2);
  int16_t label_count = 0;
  int32_t label_bytes = 0;
  ListDirectory("*.*", kVolume, label, label_count, label_bytes);
  s.volume_label =
      label_count > 0 ? TrimTrailingSpaces(RemoveChars(label[1].substr(0, 12), ".")) : "";

  // The current directory is the specification's: the name part alone lists the same files
  // without the path, which could pass the 127 characters a search pattern may hold.
  ListDirectory(s.name_part, kOrdinary, s.lines, s.count, s.total_bytes);
  if (options.all) {
    // A hidden directory carries the hidden bit too; it is listed with the directories, never
    // as a file that could be chosen.
    for (int16_t attribute : {kHidden, kSystem, kHiddenSystem})
      ListDirectory(s.name_part, attribute, s.lines, s.count, s.total_bytes, kDirectories);
  }
  if (options.sorted) ShellSortStrings(s.lines, 1, s.count);

  s.first_directory = static_cast<int16_t>(s.count + 1);
  ListDirectory("*.*", kDirectories, s.lines, s.count, s.total_bytes);
  if (options.sorted) ShellSortStrings(s.lines, s.first_directory, s.count);

  s.lines[++s.count] = DriveLine('A');
  const int16_t drives = CountDrives();
  for (int16_t d = 0; d < drives; ++d) s.lines[++s.count] = DriveLine(static_cast<char>('C' + d));

  s.last_row = kFirstListRow - 1 + std::min<int>(s.count, kListRows);
  SetButtonState(kScrollBar, 1);
}

std::string InformationText(const State& s) {
  const std::string line1 =
      s.drive + s.volume_label + "  " + GroupThousands(FreeDiskBytes(s.drive)) + " octets libres";
  const int files = s.first_directory - 1;
  const int directories = s.count - s.first_directory - CountDrives();
  return "|" + line1 + "|" + std::string(line1.size(), '-') + "|Le r\x82pertoire actif contient" +
         NumberText(files) + " fichier" + Plural(files) + "|pour un total de " +
         GroupThousands(s.total_bytes) + " octet" + Plural(s.total_bytes) + "|ainsi que" +
         NumberText(directories) + " sous-r\x82pertoire" + Plural(directories);
}

}  // namespace picker
