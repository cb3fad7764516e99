// The file picker's edit field: reading a typed specification, moving to its drive and
// directory, and showing the specification rebuilt from where the walk arrived.
#include <algorithm>

#include "platform/dos/dos_drive.h"
#include "platform/dos/drive_letter.h"
#include "platform/host/ascii.h"
#include "tools/disk_directory.h"
#include "tools/file_picker_internal.h"
#include "tools/select_drive.h"
#include "tools/text_fields.h"
#include "ui/edit_field.h"

namespace picker {
namespace {

constexpr int kFieldRow = 2, kFieldCol = 4, kFieldFg = 0, kFieldBg = 7, kFieldWidth = 54,
              kFieldMaxLength = 64;

// "." first gets "*" in front; nothing, or only "*", means every name.
std::string Starred(const std::string& text) {
  if (text.find_first_not_of('*') == std::string::npos) return "*.*";
  if (text[0] == '.') return "*" + text;
  return text;
}

// At most 8 characters of base name, and with a "." at most 3 of extension (up to a second
// ".", which DOS would not take either).
std::string Cut83(const std::string& name) {
  const size_t dot = name.find('.');
  if (dot == std::string::npos) return name.substr(0, 8);
  const std::string extension = name.substr(dot + 1, name.find('.', dot + 1) - dot - 1);
  return name.substr(0, std::min<size_t>(dot, 8)) + "." + extension.substr(0, 3);
}

std::string CurrentDriveText() {
  return platform::DriveName(platform::CurrentDrive());
}

// Only a path from the root leads anywhere from a directory that has no path of its own.
void TellWhyTheDirectoryHasNoPath() {
  const platform::CurrentDirectoryState state = platform::CheckCurrentDirectory();
  if (state == platform::CurrentDirectoryState::kNamed) return;  // a drive that is not ready
  std::string text;
  switch (state) {
    case platform::CurrentDirectoryState::kRemoved:
      text = "|Le r\x82pertoire actif n'existe plus.";
      break;
    case platform::CurrentDirectoryState::kPathTooLong:
      text = "|Chemin du r\x82pertoire actif trop long.";
      break;
    default:
      text = "|Le r\x82pertoire actif est inaccessible.";
      break;
  }
  text += "|Tapez un chemin complet, comme " + CurrentDriveText() + "\\*.*";
  ShowAlertInWindow(4, text, 5, 9, 10, 52, "", "", "", "Erreur");
}

}  // namespace

SpecificationParts ParseSpecification(const std::string& typed) {
  // A leading "." is an extension only in a bare name: in "..\*.TXT" it is the way up, and the
  // name part gets its own "*" below.
  std::string text = platform::UpperAscii(RemoveChars(typed, " "));
  if (text.find_first_of(":\\") == std::string::npos) text = Starred(text);
  SpecificationParts parts;
  const size_t split = text.find_last_of(":\\");
  const size_t name_start = split == std::string::npos ? 0 : split + 1;
  parts.name = Cut83(Starred(text.substr(name_start)));
  const size_t colon = text.rfind(':');
  const size_t directory_start = colon == std::string::npos ? 0 : colon + 1;
  if (name_start > directory_start)
    parts.directory = text.substr(directory_start, name_start - directory_start);
  if (parts.directory.size() > 1 && parts.directory.back() == '\\') parts.directory.pop_back();
  if (colon != std::string::npos) parts.drive = text.substr(0, 2);
  return parts;
}

std::string CurrentDirectoryText() {
  std::string text;
  if (platform::CurrentDirectoryString(text).ok) return text;
  return "";
}

void OpenEditFieldOn(const std::string& text) {
  OpenEditField(kEditFieldNumber, text, kFieldRow, kFieldCol, kFieldFg, kFieldBg, kFieldWidth,
                kFieldMaxLength);
}

void ApplyEditField(State& s) {
  const std::string old = platform::UpperAscii(s.specification);
  const SpecificationParts parts = ParseSpecification(GetEditFieldText(kEditFieldNumber));
  s.name_part = parts.name;
  s.drive = parts.drive;
  if (SelectDrive(s.drive) == -1) {
    std::string directory = parts.directory;
    ChangeDirectoryPath(directory);
  }
  RebuildSpecification(s, old);
}

void RebuildSpecification(State& s, const std::string& old) {
  const std::string directory = CurrentDirectoryText();
  if (!directory.empty())
    s.specification = directory + (directory.back() == '\\' ? "" : "\\") + s.name_part;
  else
    s.specification = CurrentDriveText() + s.name_part;
  CloseEditField(kEditFieldNumber);
  OpenEditFieldOn(s.specification);
  if (s.specification != old) Relist(s);
  if (directory.empty()) TellWhyTheDirectoryHasNoPath();
}

}  // namespace picker
