#include "tools/select_drive.h"

#include "platform/dos/dos_drive.h"
#include "platform/dos/drive_letter.h"
#include "ui/alert.h"
#include "ui/windows.h"

namespace {

constexpr int16_t kTrue = -1, kFalse = 0;

// One attempt: the drive named by the first letter of `drive` (none: the current one) becomes
// current and its directory can be read; `drive` then holds its letter and ":".
bool TryDrive(std::string& drive) {
  if (!drive.empty()) {
    const int letter = platform::DriveNumberOf(drive[0]);
    if (letter < 0 || letter >= platform::kDriveLetters) return false;
    const uint8_t number = static_cast<uint8_t>(letter);
    if (!platform::SelectCurrentDrive(number).ok || platform::CurrentDrive() != number)
      return false;
  }
  std::string current;
  const platform::DosStatus status = platform::CurrentDirectoryString(current);
  // A current directory without a path (removed, or too long a path) is no fault of the drive.
  if (!status.ok && status.error != platform::kDosPathNotFound) return false;  // no disk
  drive = platform::DriveName(platform::CurrentDrive());
  return true;
}

}  // namespace

int16_t SelectDrive(std::string& drive) {
  const uint8_t previous = platform::CurrentDrive();
  for (;;) {
    if (TryDrive(drive)) return kTrue;
    const int x = (WindowWidth(CurrentWindow()) - 37) / 2;
    const int answer =
        ShowAlertInWindow(kPrintCentred, "|Le disque s\x82lectionn\x82 n'est pas pr\x88t", 5, x, 9,
                          x + 39, "Recommencer", "Annuler", "", "Erreur");
    if (answer != 1) break;
  }
  platform::SelectCurrentDrive(previous);
  drive = platform::DriveName(previous);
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
