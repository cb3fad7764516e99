// The file picker's listing: files, directories and drives of the current place, and the
// information alert's text.
#include <algorithm>

#include "platform/dos/dos_drive.h"
#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "tools/text_fields.h"
#include "ui/buttons.h"

namespace picker {
namespace {

constexpr int16_t kOrdinary = 0, kHidden = 2, kSystem = 4, kHiddenSystem = 6, kDirectories = 16;

std::string DriveLine(char letter) {
  std::string line = std::string("[") + letter + ":]";
  line.resize(40, ' ');
  return line;
}

std::string Plural(long long n) {
  return n > 1 ? "s" : "";
}

// The information alert's last line when the list could not hold every matching entry.
std::string CutLine(const State& s) {
  const int n = s.files_left_out + s.directories_left_out;
  if (n == 0) return "";
  const std::string e_acute = "\x82";  // on its own: a letter after "\x82" would join the code
  const std::string what =
      s.directories_left_out == 0
          ? " fichier" + Plural(n) + " non affich" + e_acute + Plural(n)
          : " entr" + e_acute + "e" + Plural(n) + " non affich" + e_acute + "e" + Plural(n);
  return "|Liste coup" + e_acute + "e :" + NumberText(n) + what;
}

}  // namespace

void Relist(State& s) {
  const FilePickerOptions& options = TheFilePickerOptions();
  s.last_drawn = 0;
  s.count = 0;
  s.total_bytes = 0;
  s.lines.assign(kTableLines + 1, std::string());
  // The DOS view of the disks keeps no volume labels: a search for one never finds any.
  s.volume_label.clear();

  // One read of the current directory serves every pass. The current directory is the
  // specification's: the name part alone lists the same files without the path.
  platform::DirectoryCopy here;
  const bool read = platform::ReadDirectoryCopy("", here).ok;
  // The directories are listed first, on their own, so that ".." and the subdirectories stay
  // reachable however many files match: the files take what is left of the 512 entries.
  std::vector<std::string> directories(1);
  int16_t directory_count = 0;
  int32_t no_bytes = 0;
  s.files_left_out = s.directories_left_out = 0;
  if (read)
    s.directories_left_out =
        ListDirectoryCopy(here, "*.*", kDirectories, directories, directory_count, no_bytes);
  const int16_t file_limit = static_cast<int16_t>(kListingLimit - directory_count);
  if (read) {
    s.files_left_out = ListDirectoryCopy(here, s.name_part, kOrdinary, s.lines, s.count,
                                         s.total_bytes, 0, file_limit);
    if (options.all) {
      // A hidden directory carries the hidden bit too; it is listed with the directories,
      // never as a file that could be chosen.
      for (int16_t attribute : {kHidden, kSystem, kHiddenSystem})
        s.files_left_out += ListDirectoryCopy(here, s.name_part, attribute, s.lines, s.count,
                                              s.total_bytes, kDirectories, file_limit);
    }
  }
  if (options.sorted) ShellSortStrings(s.lines, 1, s.count);

  s.first_directory = static_cast<int16_t>(s.count + 1);
  for (int16_t d = 1; d <= directory_count; ++d) s.lines[++s.count] = directories[d];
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
         NumberText(directories) + " sous-r\x82pertoire" + Plural(directories) + CutLine(s);
}

}  // namespace picker
