// The event loop and the edit field: which keys and clicks become which events, what the
// queries answer, and how the edit field takes the editing keys.
#include "ui/events.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
#include "ui/buttons.h"
#include "ui/edit_field.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace {

using test_support::AttrAt;
using test_support::Check;
using test_support::Click;
using test_support::ExtendedKey;
using test_support::InputStep;
using test_support::Key;
using test_support::Mouse;
using test_support::ScreenText;
using test_support::StartScript;
namespace scan = platform::scan;

constexpr uint8_t kText = 0x70, kReversed = 0x07, kMarked = 0x7F;

// The file picker's controls: window (r, c) is screen (r + 4, c + 10).
class EventsTest : public test_support::ToolkitTest {
 protected:
  // On the screen the area covers rows 8 to 21, columns 13 to 54; the scroll bar is column 55,
  // rows 9 to 20; the push button is row 9, columns 58 to 68; the check box starts at (18, 59) and
  // the edit field at (6, 14). The mouse positions in the tests rest on these numbers, so moving a
  // control means changing them too.
  void SetUp() override {
    ToolkitTest::SetUp();
    OpenWindow(1, 5, 11, 21, 70, 0, 7, 0, 7, 15, true, true, false, true, kBorderSingleShadow, "W");
    OpenButton(1, 0, "", 4, 3, 17, 44, kButtonArea);
    OpenButton(2, 0, "", 5, 45, 16, 45, kButtonScrollBar);
    OpenButton(3, 1, "Valider", 5, 48, 0, 0, kButtonPush);
    OpenButton(6, 1, "Tout", 14, 49, 0, 0, kButtonCheckBox);
    OpenEditField(1, "C:\\ABC", 2, 4, 0, 7, 54, 64);
  }
  // Runs the loop once over the steps and checks that it used all of them.
  int Run(std::vector<InputStep> steps, int& focus, int edit_field) {
    // Steps left over would mean that the loop ended on an earlier step than the test meant, which
    // the returned event alone might not show.
    StartScript(std::move(steps));
    const int event = RunWindowEvents(focus, edit_field);
    EXPECT_EQ(test_support::StepsLeft(), 0);
    return event;
  }
};

struct KeyCase {
  const char* name;
  std::string key;
  int event;          // not editing
  int editing_event;  // while edit field 1 is edited (0: kept by the field or ignored)
};
// GoogleTest finds this by its name and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}
// Lets go of the button and polls once, so that the release has been seen before the next script
// starts; a press counts as an event only when the button was up before it.
void ReleaseMouse() {
  platform::InjectMouse(1, 1, false, false);
  int row, col;
  bool left, right;
  PollMouse(row, col, left, right);
}

// Extended keys arrive as a zero byte followed by the scan code. The count constructor is needed
// because a plain "\0" literal would convert to an empty string.
std::string Ext(uint8_t code) {
  return std::string(1, '\0') + static_cast<char>(code);
}

class KeyEvents : public EventsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEvents, KeyGivesItsEvent) {
  const KeyCase& c = GetParam();
  // An ignored key leaves the loop waiting: Escape then ends it.
  for (const int edit_field : {0, 1}) {
    const int expected = edit_field == 0 ? c.event : c.editing_event;
    int focus = 1;
    // The script is started directly and not through Run: when the key gives an event at once, the
    // Escape stays unread, and Run would report it as a step left over.
    StartScript({Key(c.key), Key("\x1b")});
    EXPECT_EQ(RunWindowEvents(focus, edit_field), expected == 0 ? kEventEscape : expected)
        << "edit field " << edit_field;
    EXPECT_EQ(GetEventInfo(kQueryEvent), expected == 0 ? kEventEscape : expected);
    EXPECT_EQ(focus, 1) << "keys leave the focus to the caller";
  }
}

// While a field is edited, Enter, Tab, Shift+Tab, Escape, Up and Down still end the loop; Left,
// Right, Home, End and space go to the field, and the page keys give no event.
INSTANTIATE_TEST_SUITE_P(
    Events, KeyEvents,
    ::testing::Values(
        KeyCase{"enter", "\r", 6, 6}, KeyCase{"tab", "\t", 7, 7},
        KeyCase{"shift_tab", Ext(scan::kShiftTab), 8, 8}, KeyCase{"escape", "\x1b", 9, 9},
        KeyCase{"up", Ext(scan::kUp), 10, 10}, KeyCase{"down", Ext(scan::kDown), 11, 11},
        KeyCase{"left", Ext(scan::kLeft), 12, 0}, KeyCase{"right", Ext(scan::kRight), 13, 0},
        KeyCase{"space", " ", 14, 0}, KeyCase{"home", Ext(scan::kHome), 16, 0},
        KeyCase{"end", Ext(scan::kEnd), 17, 0}, KeyCase{"page_up", Ext(scan::kPageUp), 18, 0},
        KeyCase{"page_down", Ext(scan::kPageDown), 19, 0}, KeyCase{"letter", "x", 0, 0},
        KeyCase{"backspace", "\b", 0, 0}, KeyCase{"delete", Ext(scan::kDelete), 0, 0},
        KeyCase{"f1", Ext(scan::kF1), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventsTest, EditingKeysChangeTheField) {
  int focus = 0;
  // From "C:\ABC": Home and Delete leave ":\ABC", Right and Z give ":Z\ABC", End and Backspace
  // ":Z\AB". Two steps left put the caret on the A, where the last three characters go in.
  Run({ExtendedKey(scan::kHome), ExtendedKey(scan::kDelete), ExtendedKey(scan::kRight), Key("Z"),
       ExtendedKey(scan::kEnd), Key("\b"), ExtendedKey(scan::kLeft), ExtendedKey(scan::kLeft),
       Key("y"), Key(" "), Key("\x82"), Key("\r")},
      focus, 1);
  // The literal is split because a hex escape takes in every hex digit that follows: "\x82AB"
  // would be read as one oversized character.
  EXPECT_EQ(GetEditFieldText(1),
            ":Z\\y \x82"
            "AB");
  // The text fills columns 14 to 21, and the A is its seventh character, hence the caret at 14 + 6
  // = 20.
  EXPECT_EQ(ScreenText(6, 14, 22),
            ":Z\\y \x82"
            "AB ");
  EXPECT_EQ(AttrAt(6, 20), kReversed) << "the caret, on the A";
  EXPECT_EQ(AttrAt(6, 19), kText);
}

TEST_F(EventsTest, CaretShowsOnlyWhileTheFieldIsEdited) {
  int focus = 0;
  Run({Key("\t")}, focus, 1);
  // Six characters fill columns 14 to 19, so a caret at the end stands on the blank at 20. Running
  // the loop with no field edited takes it away again.
  EXPECT_EQ(AttrAt(6, 20), kReversed) << "after the last character";
  focus = 1;
  Run({Key("\t")}, focus, 0);
  EXPECT_EQ(AttrAt(6, 20), kText);
}

TEST_F(EventsTest, TypingStopsAtTheMaximumLength) {
  OpenEditField(2, "ABCDEFG", 10, 4, 0, 7, 20, 8);
  int focus = 0;
  Run({Key("H"), Key("I"), Key("\r")}, focus, 2);
  EXPECT_EQ(GetEditFieldText(2), "ABCDEFGH");
  // A longer text is kept whole; it can be shortened.
  OpenEditField(2, "ABCDEFGHIJ", 10, 4, 0, 7, 20, 8);
  // Ten characters are already over the limit, so K is refused, but Backspace still works and
  // leaves nine.
  Run({Key("K"), Key("\b"), Key("\r")}, focus, 2);
  EXPECT_EQ(GetEditFieldText(2), "ABCDEFGHI");
}

TEST_F(EventsTest, NarrowFieldScrollsToKeepTheCaretInSight) {
  OpenEditField(2, "ABCDEFGHIJ", 10, 4, 0, 7, 5, 64);
  // The caret starts behind the J and needs a cell of its own, so five cells show the last four
  // characters and a blank. Home then brings the start of the text back into view.
  EXPECT_EQ(ScreenText(14, 14, 18), "GHIJ ");
  int focus = 0;
  Run({ExtendedKey(scan::kHome), Key("\r")}, focus, 2);
  EXPECT_EQ(ScreenText(14, 14, 18), "ABCDE");
  EXPECT_EQ(AttrAt(14, 14), kReversed);
  EXPECT_EQ(ScreenText(14, 19, 19), " ") << "nothing past the visible width";
}

TEST_F(EventsTest, FieldTextEndsAtAZeroByte) {
  // The explicit length of 5 carries the zero byte into the string; without it the constructor
  // itself would stop at "AB" and the field would never see the rest.
  OpenEditField(2, std::string("AB\0CD", 5), 10, 4, 0, 7, 10, 64);
  EXPECT_EQ(GetEditFieldText(2), "AB");
  EXPECT_EQ(ScreenText(14, 14, 17), "AB  ");
  CloseEditField(2);
  EXPECT_EQ(GetEditFieldText(2), "");
}

TEST_F(EventsTest, ClickAreaAnswersOnPressWithThePositionInside) {
  int focus = 0;
  // No release in the script: the press alone is the event.
  EXPECT_EQ(Run({Mouse(10, 20, true)}, focus, 1), kEventButton);
  EXPECT_EQ(GetEventInfo(kQueryButton), 1);
  // The answers count from 1 inside the area, whose corner is screen (8, 13): 10 - 8 + 1 = 3 and
  // 20 - 13 + 1 = 8.
  EXPECT_EQ(GetEventInfo(kQueryAreaRow), 3);
  EXPECT_EQ(GetEventInfo(kQueryAreaColumn), 8);
  EXPECT_EQ(focus, 1) << "the click gives the focus to the button";
  // Still held: the next wait sees no new press.
  EXPECT_EQ(Run({Mouse(10, 20, false), Key("\x1b")}, focus, 0), kEventEscape);
}

TEST_F(EventsTest, ScrollBarAnswersArrowsAndTrackPositions) {
  struct Press {
    int row, answer;
  };
  // The arrows are rows 9 and 20, and a track row answers its distance from the upper arrow: row
  // 12 gives 12 - 9 = 3.
  for (const Press p : {Press{9, kScrollBarUpArrow}, Press{20, kScrollBarDownArrow}, Press{10, 1},
                        Press{12, 3}, Press{19, 10}}) {
    int focus = 1;
    EXPECT_EQ(Run({Mouse(p.row, 55, true)}, focus, 0), kEventButton);
    EXPECT_EQ(GetEventInfo(kQueryButton), 2);
    EXPECT_EQ(GetEventInfo(kQueryScrollBar), p.answer) << "row " << p.row;
    EXPECT_EQ(focus, 2);
    // The scripts hold no release, so without this the following press would look like a button
    // still held and give no event.
    ReleaseMouse();
  }
}

TEST_F(EventsTest, PushButtonAnswersOnReleaseOverItAndLooksPressedMeanwhile) {
  int focus = 0;
  // Press and release may hit different cells, 60 and 66 here, as long as both are on the button.
  // The check runs between them, while the button is drawn pressed.
  EXPECT_EQ(Run({Mouse(9, 60, true), Check([] { EXPECT_EQ(AttrAt(9, 60), kReversed); }),
                 Mouse(9, 66, false)},
                focus, 1),
            kEventButton);
  EXPECT_EQ(GetEventInfo(kQueryButton), 3);
  EXPECT_EQ(focus, 3);
  EXPECT_EQ(AttrAt(9, 60), kText) << "drawn in its state again";
  // Released elsewhere: nothing.
  focus = 1;
  EXPECT_EQ(Run({Mouse(9, 60, true), Mouse(11, 60, false), Key("\x1b")}, focus, 0), kEventEscape);
  EXPECT_EQ(focus, 1);
}

TEST_F(EventsTest, CheckBoxAnswersOnReleaseAndIsNotToggledHere) {
  int focus = 1;
  EXPECT_EQ(Run(Click(18, 64), focus, 0), kEventButton);
  EXPECT_EQ(GetEventInfo(kQueryButton), 6);
  // The loop only reports the click; changing the state is left to the caller, for example with
  // ToggleButton.
  EXPECT_EQ(ButtonState(6), 1);
  EXPECT_EQ(focus, 6);
}

TEST_F(EventsTest, CheckBoxWithTheFocusShowsMarkedBrackets) {
  int focus = 6;
  Run({Key("\t")}, focus, 0);
  // Columns 59 and 61 are the two brackets; the label from column 63 keeps its normal colours.
  EXPECT_EQ(AttrAt(18, 59), kMarked);
  EXPECT_EQ(AttrAt(18, 61), kMarked);
  EXPECT_EQ(AttrAt(18, 63), kText);
  focus = 1;
  Run({Key("\t")}, focus, 0);
  EXPECT_EQ(AttrAt(18, 59), kText);
}

TEST_F(EventsTest, CloseBoxAnswersOnRelease) {
  int focus = 1;
  // Row 4 is the top frame line, just above the interior, and column 12 is the middle of the three
  // cells of the close box.
  EXPECT_EQ(Run(Click(4, 12), focus, 0), kEventCloseBox);
}

TEST_F(EventsTest, EditFieldClickAnswersAndPlacesTheCaret) {
  int focus = 1;
  // Column 16 is the third cell of a field starting at 14, so the caret lands on the backslash.
  // The next run keeps it there, and Q goes in before that character.
  EXPECT_EQ(Run({Mouse(6, 16, true)}, focus, 0), kEventEditField);
  EXPECT_EQ(GetEventInfo(kQueryEditField), 1);
  EXPECT_EQ(focus, 0);
  EXPECT_EQ(Run({Mouse(6, 16, false), Key("Q"), Key("\r")}, focus, 1), kEventEnter);
  EXPECT_EQ(GetEditFieldText(1), "C:Q\\ABC");
}

TEST_F(EventsTest, ButtonHeldBeforeTheWaitIsNoClick) {
  // The press is polled before the loop starts, so the loop sees only the release, and a release
  // without its press is no click even over the button.
  platform::InjectMouse(9, 60, true, false);
  int row, col;
  bool left, right;
  PollMouse(row, col, left, right);  // someone saw it held already
  int focus = 1;
  EXPECT_EQ(Run({Mouse(9, 60, false), Key("\x1b")}, focus, 0), kEventEscape);
}

TEST_F(EventsTest, OnlyTheCurrentWindowReacts) {
  // Window 2 is now the current one. The click falls in the area of window 1, which is still open,
  // and must be ignored until Escape ends the wait.
  OpenWindow(2, 2, 2, 3, 8, 0, 7, 0, 7, 15, false, false, false, true, kBorderSingle, "");
  int focus = 1;
  EXPECT_EQ(Run({Mouse(10, 20, true), Mouse(10, 20, false), Key("\x1b")}, focus, 0), kEventEscape);
}

TEST_F(EventsTest, WithoutAWindowTheLoopIsFatal) {
  CloseWindow(1);
  // Must be in place before the loop runs, so that the fatal error arrives as an exception and
  // does not end the test program.
  testdb::FatalCapture capture;
  int focus = 0;
  EXPECT_THROW(RunWindowEvents(focus, 0), testdb::FatalExit);
}

}  // namespace
