// The file picker dialog: opening, the main loop and closing.
#include "tools/file_picker.h"

#include "platform/dos/dos_drive.h"
#include "platform/dos/drive_letter.h"
#include "tools/file_picker_internal.h"
#include "tools/screen_mouse_keyboard.h"
#include "ui/boxes.h"
#include "ui/buttons.h"
#include "ui/events.h"
#include "ui/push_button.h"
#include "ui/windows.h"

namespace {

// The window's interior on screen, and its colours: black on light grey, bright white marks.
constexpr int kTop = 5, kLeft = 11, kBottom = 21, kRight = 70;
constexpr int kTextFg = platform::kBlack, kTextBg = platform::kLightGrey;
constexpr int kHighlight = platform::kBrightWhite;

void OpenDialogWindow(int w, const std::string& title) {
  OpenWindow(w, kTop, kLeft, kBottom, kRight, kTextFg, kTextBg, kTextFg, kTextBg, kHighlight,
             kMovable, kClosable, kFixedSize, kModal, kBorderSingleShadow, title);
  DrawWindowBox(1, 2, 3, 59, kBoxSingle);   // the edit field
  DrawWindowBox(4, 2, 17, 45, kBoxSingle);  // the list
  DrawWindowBox(4, 47, 6, 59, kBoxSingle);  // "Valider"
  DrawWindowBox(7, 47, 9, 59, kBoxSingle);  // "Annuler"
  OpenButton(picker::kList, 0, "", 4, 3, 17, 44, kButtonArea);
  OpenButton(picker::kScrollBar, 0, "", 5, 45, 16, 45, kButtonScrollBar);
  OpenButton(picker::kValider, kPushNormal, "Valider", 5, 48, 0, 0, kButtonPush);
  OpenButton(picker::kAnnuler, kPushNormal, "Annuler", 8, 48, 0, 0, kButtonPush);
}

}  // namespace

FilePickerOptions& TheFilePickerOptions() {
  static FilePickerOptions options;
  return options;
}

std::string PickFile(std::string& specification, const std::string& title) {
  const int w = NextFreeWindow();
  if (w == 0) return "";

  picker::State s;
  s.window = w;
  // Held rather than named: the start directory may have been removed, or have a path too
  // long to name, and is still the place to go back to.
  platform::SavedPlace start = platform::SaveCurrentPlace();
  s.start_directory = start.directory;
  s.start_drive = platform::DriveName(start.drive);
  s.drive = s.start_drive;

  OpenDialogWindow(w, title);
  s.bar_length = GetScrollBarLength(picker::kScrollBar);
  // The zero byte ends what the field shows; the kept copy differs from every rebuilt
  // specification, so the first application always lists.
  s.specification = specification + '\0';
  picker::OpenEditFieldOn(s.specification);
  picker::ApplyEditField(s);
  s.editing = true;
  s.focus = picker::kEditField;

  while (!s.done) {
    FlushKeyboard();
    picker::RedrawList(s);
    RunWindowEvents(s.focus, s.editing ? picker::kEditFieldNumber : 0);
    picker::HandleEvent(s, GetEventInfo(kQueryEvent));
  }

  CloseWindow(w);
  platform::RestorePlace(start);
  specification = s.specification;
  return s.result;
}
