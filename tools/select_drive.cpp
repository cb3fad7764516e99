#include "tools/select_drive.h"

#include "platform/dos_drive.h"
#include "ui/alert.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kTrue = -1, kFalse = 0;

std::string DriveOf(uint8_t drive) {
  return std::string(1, static_cast<char>('A' + drive)) + ":";
}

// One attempt: the drive named by the first letter of `drive` (none: the current one) becomes
// current and its directory can be read; `drive` then holds its letter and ":".
bool TryDrive(std::string& drive) {
  if (!drive.empty()) {
    char letter = drive[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return false;
    const uint8_t number = static_cast<uint8_t>(letter - 'A');
    if (!platform::SelectCurrentDrive(number).ok || platform::CurrentDrive() != number)
      return false;
  }
  std::string current;
  const platform::DosStatus status = platform::CurrentDirectoryString(current);
  // A current directory without a path (removed, or too long a path) is no fault of the drive.
  if (!status.ok && status.error != platform::kDosPathNotFound) return false;  // no disk
  drive = DriveOf(platform::CurrentDrive());
  return true;
}

}  // namespace

int16_t SelectDrive(std::string& drive) {
  const uint8_t previous = platform::CurrentDrive();
  for (;;) {
    if (TryDrive(drive)) return kTrue;
    const int x = (WindowWidth(CurrentWindow()) - 37) / 2;
    const int answer = ShowAlertInWindow(4, "|Le disque s\x82lectionn\x82 n'est pas pr\x88t", 5, x,
                                         9, x + 39, "Recommencer", "Annuler", "", "Erreur");
    if (answer != 1) break;
  }
  platform::SelectCurrentDrive(previous);
  drive = DriveOf(previous);
  return kFalse;
}

int ShowAlertInWindow(int mode, const std::string& text, int top, int left, int bottom, int right,
                      const std::string& button1, const std::string& button2,
                      const std::string& button3, const std::string& title) {
  const Window* win = FindWindow(CurrentWindow());
  if (win == nullptr) return 0;
  const int row_shift = win->top - 1, col_shift = win->left - 1;
  return ShowAlert(mode, text, top + row_shift, left + col_shift, bottom + row_shift,
                   right + col_shift, button1, button2, button3, title);
}
