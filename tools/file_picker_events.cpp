// The file picker's answers to the toolkit's events: buttons, keys, the focus order and the
// default marks, opening the selected line, and the options side.
#include "platform/host/clock.h"
#include "tools/disk_directory.h"
#include "tools/file_picker.h"
#include "tools/file_picker_internal.h"
#include "tools/screen_mouse_keyboard.h"
#include "tools/select_drive.h"
#include "tools/text_fields.h"
#include "ui/boxes.h"
#include "ui/buttons.h"
#include "ui/events.h"
#include "ui/push_button.h"
#include "ui/windows.h"

namespace picker {
namespace {

constexpr double kSecondsPerDay = 86400;
// The list button covers window rows 4 to 17, so 17 - 4 = 13; this has to change along with the
// button.
constexpr int kAreaBottomOffset = 13;  // the list box's bottom line, counted from its top (0)

bool ListSideHasFocus(const State& s) {
  return s.focus == kList || s.focus == kScrollBar;
}

// The default mark follows the focus over "Valider", "Annuler" and " Infos".
void FollowFocusWithMarks(const State& s) {
  // " Infos" is an open button only while the options are shown, so no marks are set without them.
  if (s.editing || !s.options_shown) return;
  SetButtonState(kValider, s.focus == kList || s.focus == kScrollBar || s.focus == kValider
                               ? kPushDefault
                               : kPushNormal);
  SetButtonState(kAnnuler, s.focus == kAnnuler ? kPushDefault : kPushNormal);
  SetButtonState(kInfos, s.focus == kInfos ? kPushDefault : kPushNormal);
}

// The shape of the line decides: "[" starts a drive, "[REP]" in the size column marks a directory,
// and the rest are files. Only a file ends the dialog; the other two move and rebuild the
// specification.
void OpenSelectedLine(State& s) {
  // A copy, since the file branch writes into it.
  std::string line = s.lines[s.selection];
  const std::string old = s.specification;
  if (line[0] == '[') {
    s.drive = line.substr(1, 2);
    SelectDrive(s.drive);  // after "Annuler" the previous drive is current again
    RebuildSpecification(s, old);
  } else if (line.compare(12, 9, "    [REP]") == 0) {
    // Works for ".." as well, which leads to the parent directory.
    std::string directory = TrimTrailingSpaces(line.substr(0, 12));
    ChangeDirectoryPath(directory);
    RebuildSpecification(s, old);
  } else {
    line[8] = '.';
    const std::string directory = CurrentDirectoryText();
    // The dialog stays open here, and the rebuild tells the user why the directory has no path.
    if (directory.empty()) return RebuildSpecification(s, old);  // no path to answer with
    // The root already ends with "\", as in C:\, so a second one is not added.
    s.result = directory + (directory.back() == '\\' ? "" : "\\") + line;
    s.done = true;
  }
}

void ShowInformation(const State& s) {
  ShowAlertInWindow(kPrintCentred, InformationText(s), 5, 9, 13, 52, "", "", "", "Information");
}

void ClickCheckBox(State& s, int box) {
  FilePickerOptions& options = TheFilePickerOptions();
  // The mark on screen and the stored option are flipped separately, so both must change in each
  // branch to stay in step.
  ToggleButton(box);
  if (box == kSorted) {
    options.sorted = !options.sorted;
    Relist(s);
  } else if (box == kLong) {
    options.long_layout = !options.long_layout;
    // The layout changes how lines are drawn, not which ones are listed, so there is no Relist.
    s.last_drawn = 0;
  } else if (box == kAll) {
    options.all = !options.all;
    Relist(s);
  }
}

// Seconds from `earlier` to `later`, both times of day, across midnight too.
double SecondsBetween(double earlier, double later) {
  // From 86399 to 1 the difference is -86398, which becomes 2 seconds.
  const double d = later - earlier;
  return d < 0 ? d + kSecondsPerDay : d;
}

void ClickList(State& s) {
  const int row_offset = GetEventInfo(kQueryAreaRow) - 1;
  const int column = (GetEventInfo(kQueryAreaColumn) - 1) / kColumnWidth + 1;
  const double now = platform::SecondsSinceMidnight();
  if (row_offset == 0) {
    MoveUp(s);
  } else if (row_offset == kAreaBottomOffset) {
    MoveDown(s);
  } else {
    // The cursor's row is brought to the same offset as the click, so delta is the distance in
    // lines. In the column layout each column to the right adds kListRows lines.
    int delta = row_offset - (s.cursor_row - (kFirstListRow - 1));
    if (!TheFilePickerOptions().long_layout) delta += (column - s.cursor_col) * kListRows;
    // A click elsewhere only moves the selection; a line opens when the click falls on the
    // selected line soon after the previous one.
    if (delta != 0)
      MoveBy(s, delta);
    else if (SecondsBetween(s.last_click, now) < kDoubleClickSeconds)
      OpenSelectedLine(s);
  }
  WaitMouseRelease();
  // Taken after the release, so the time the button is held down does not count towards the double
  // click.
  s.last_click = platform::SecondsSinceMidnight();
}

void ClickScrollBar(State& s) {
  const int answer = GetEventInfo(kQueryScrollBar);
  if (answer == kScrollBarUpArrow) {
    MoveUp(s);
  } else if (answer == kScrollBarDownArrow) {
    MoveDown(s);
  } else if (s.count > kListRows && s.bar_length > 1) {
    const int target = (s.count - 1) * (answer - 1) / (s.bar_length - 1) + 1;
    while (s.selection < target && s.selection < s.count) MoveDown(s);
    while (s.selection > target && s.selection > 1) MoveUp(s);
  }
}

void ApplyAndShowOptions(State& s) {
  ApplyEditField(s);
  ShowOptions(s);
}

// Leaving the edit field applies what was typed and brings the options back.
void LeaveEditField(State& s) {
  ApplyAndShowOptions(s);
  s.editing = false;
}

// Going into the edit field hides the options while it is edited.
void EnterEditField(State& s) {
  s.focus = kEditField;
  s.editing = true;
  // The event can arrive while the field is already being edited; the options are then closed and
  // must not be closed again.
  if (s.options_shown) HideOptions(s);
}

// While the field is edited, a click on the list, the scroll bar or "Valider" only applies the
// typed text; HandleEvent then ends the editing, and the next click acts normally.
void ClickButton(State& s, int button) {
  switch (button) {
    case kList:
      if (s.editing) return ApplyAndShowOptions(s);
      return ClickList(s);
    case kScrollBar:
      if (s.editing) return ApplyAndShowOptions(s);
      return ClickScrollBar(s);
    case kValider:
      if (s.editing) return ApplyAndShowOptions(s);
      return OpenSelectedLine(s);
    case kAnnuler:
      SetButtonState(kAnnuler, kPushDefault);
      if (s.editing) {
        // The old text passed here is the very string being rebuilt, so no difference is found and
        // the list is not read again.
        RebuildSpecification(s, s.specification);  // the typed text is dropped
        ShowOptions(s);
      } else {
        s.result.clear();
        s.done = true;
      }
      SetButtonState(kAnnuler, kPushNormal);
      return;
    case kInfos: {
      // Both states are saved because the marks change only while the alert is shown.
      const int valider = ButtonState(kValider), infos = ButtonState(kInfos);
      SetButtonState(kValider, kPushNormal);
      SetButtonState(kInfos, kPushDefault);
      ShowInformation(s);
      SetButtonState(kValider, valider);
      SetButtonState(kInfos, infos);
      return;
    }
    case kSorted:
    case kLong:
    case kAll:
      return ClickCheckBox(s, button);
    default:
      return;
  }
}

void PressEnter(State& s) {
  SetButtonState(kValider, kPushDefault);
  switch (s.focus) {
    case kEditField:
      // The first Enter only applies the text; the focus then goes to the list, so the next Enter
      // opens the selected line.
      LeaveEditField(s);
      break;
    case kList:
    case kScrollBar:
    case kValider:
      OpenSelectedLine(s);
      break;
    case kAnnuler:
      s.result.clear();
      s.done = true;
      break;
    case kInfos:
      ShowInformation(s);
      break;
    case kSorted:
    case kLong:
    case kAll:
      ClickCheckBox(s, s.focus);
      break;
    default:
      break;
  }
  s.focus = kList;
}

void PressTab(State& s) {
  switch (s.focus) {
    case kEditField:
      // Set before leaving the field, because ShowOptions reads the focus to decide whether
      // "Valider" gets the default mark.
      s.focus = kList;
      LeaveEditField(s);
      break;
    case kList:
    case kScrollBar:
      s.focus = kValider;
      break;
    case kAll:
      EnterEditField(s);
      break;
    default:  // "Valider" to "Annuler", ... "Long" to "Tout"
      // Relies on the button numbers from kValider to kAll being consecutive and in focus order;
      // PressShiftTab steps back the same way.
      ++s.focus;
      break;
  }
}

void PressShiftTab(State& s) {
  switch (s.focus) {
    case kEditField:
      // With kAll already set, ShowOptions leaves "Valider" unmarked.
      s.focus = kAll;
      LeaveEditField(s);
      break;
    case kList:
    case kScrollBar:
      EnterEditField(s);
      break;
    case kValider:
      s.focus = kList;
      break;
    default:  // "Tout" to "Long", ... "Annuler" to "Valider"
      --s.focus;
      break;
  }
}

}  // namespace

void ShowOptions(State& s) {
  const FilePickerOptions& options = TheFilePickerOptions();
  DrawWindowBox(10, 47, 12, 59, kBoxSingle);
  DrawWindowBox(13, 47, 17, 59, kBoxSingle);
  OpenButton(kInfos, kPushNormal, " Infos\xFF", 11, 48, 0, 0, kButtonPush);
  // The marks come from the stored options, so they survive the closing and reopening of these
  // buttons.
  OpenButton(kSorted, options.sorted ? kCheckBoxMarked : kCheckBoxClear, "Tri\x82", 14, 49, 0, 0,
             kButtonCheckBox);
  OpenButton(kLong, options.long_layout ? kCheckBoxMarked : kCheckBoxClear, "Long", 15, 49, 0, 0,
             kButtonCheckBox);
  OpenButton(kAll, options.all ? kCheckBoxMarked : kCheckBoxClear, "Tout", 16, 49, 0, 0,
             kButtonCheckBox);
  if (s.focus != kAll) SetButtonState(kValider, kPushDefault);
  s.options_shown = true;
}

void HideOptions(State& s) {
  // Rows 10 to 17 are 8 lines, so scrolling by 8 clears both boxes.
  ScrollArea(10, 47, 17, 59, 8, 7);
  for (int b = kInfos; b <= kAll; ++b) CloseButton(b);
  SetButtonState(kValider, kPushNormal);
  s.options_shown = false;
}

void HandleEvent(State& s, int event) {
  switch (event) {
    case kEventButton:
      // The toolkit has given the focus to the button clicked.
      ClickButton(s, GetEventInfo(kQueryButton));
      // A click moves the focus off the field and so ends the editing; the focus then returns to
      // the list, where the arrow keys work again.
      if (s.focus != kEditField) s.editing = false;
      if (!s.editing) s.focus = kList;
      break;
    case kEventEditField:
      EnterEditField(s);
      break;
    case kEventCloseBox:
    case kEventEscape:
      s.result.clear();
      s.done = true;
      break;
    case kEventEnter:
      PressEnter(s);
      break;
    case kEventTab:
      PressTab(s);
      break;
    case kEventShiftTab:
      PressShiftTab(s);
      break;
    case kEventUp:
    case kEventDown:
      if (ListSideHasFocus(s)) event == kEventUp ? MoveUp(s) : MoveDown(s);
      break;
    case kEventHome:
    case kEventEnd:
      // count lines reach past either end from any selection, so MoveBy has to stop at the first
      // and last line.
      if (ListSideHasFocus(s)) MoveBy(s, event == kEventHome ? -s.count : s.count);
      break;
    case kEventLeft:
    case kEventPageUp:
      // One column to the left in the column layout, one screenful up in the long layout.
      if (ListSideHasFocus(s)) MoveBy(s, -kListRows);
      break;
    case kEventRight:
    case kEventPageDown:
      if (ListSideHasFocus(s)) MoveBy(s, kListRows);
      break;
    case kEventSpace:
      if (s.focus == kList) {
        MoveDown(s);
      } else if (s.focus == kSorted || s.focus == kLong || s.focus == kAll) {
        ClickCheckBox(s, s.focus);
        s.focus = kList;
      }
      break;
    default:
      break;
  }
  // Once done is set the window is about to close, so the marks are left as they are.
  if (!s.done) FollowFocusWithMarks(s);
}

}  // namespace picker
