// Alerts as the user sees and answers them: layout cell by cell on the in-memory screen, and
// the answer for each way of leaving.
#include "ui/alert.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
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

// The leading | ends an empty first line, so the words land on the second. The text is in a
// one-byte code page, where size() equals the number of screen columns.
const std::string kDeviceText = "|P\x82riph\x82rique de sortie";
constexpr uint8_t kText = 0x70;     // black on light grey
constexpr uint8_t kDefault = 0x7F;  // bright white on light grey

// top, left, bottom and right bound the inside of the alert; the frame lies one cell further out.
// The expected columns are written out as numbers, so the test does not repeat ShowAlert's
// arithmetic.
struct AlertCase {
  const char* name;
  std::string text;
  int top, left, bottom, right;
  std::string b1, b2, b3, title;
  std::vector<std::string> shown;  // button captions as drawn
  std::vector<int> columns;        // screen column of each "<"
  int title_col;                   // where " title " starts in the top border
  int line_row, line_col;          // the second text line
  std::string line;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// AlertCase; failures then show the name rather than raw bytes.
void PrintTo(const AlertCase& c, std::ostream* os) {
  *os << c.name;
}

const std::vector<AlertCase>& Cases() {
  // In "device" the inside is 40 columns wide, 21 to 60. The title with its two blanks takes 8,
  // leaving 16 on each side, so it starts at 37. The 22-character line starts at 21 + 9 = 30. In
  // "line_end" 33 characters leave 7 blanks, and the odd one goes to the left: 21 + 4 = 25. An
  // empty caption draws no button, but with all three empty a single OK appears.
  static const std::vector<AlertCase> cases = {
      {"device",
       kDeviceText,
       11,
       21,
       15,
       60,
       "Imprimante",
       "Fichier",
       "Annuler",
       "Sortie",
       {"Imprimante", "Fichier", "Annuler"},
       {22, 37, 49},
       37,
       12,
       30,
       "P\x82riph\x82rique de sortie"},
      {"line_end",
       "|Retour chariot avec saut de ligne",
       11,
       21,
       15,
       60,
       "Oui",
       "Non",
       "Annuler",
       "Sortie",
       {"Oui", "Non", "Annuler"},
       {26, 36, 46},
       37,
       12,
       25,
       "Retour chariot avec saut de ligne"},
      {"exit",
       "|Pas de regrets ?",
       11,
       25,
       15,
       56,
       "Non",
       "Si",
       "",
       "Fin de programme",
       {"Non", "Si"},
       {32, 45},
       32,
       12,
       33,
       "Pas de regrets ?"},
      {"ok_only", "Un|Deux", 11, 21, 15, 60, "", "", "", "Info", {"OK"}, {38}, 38, 12, 39, "Deux"},
  };
  return cases;
}

class AlertLayout : public test_support::ToolkitTest,
                    public ::testing::WithParamInterface<AlertCase> {};

TEST_P(AlertLayout, DrawsFrameTitleLinesSeparatorAndButtons) {
  const AlertCase& c = GetParam();
  // Set from inside the script, so that the test fails if the alert returns without reaching the
  // check.
  bool looked = false;
  StartScript(
      {Check([&] {
         looked = true;
         // For 11, 21, 15, 60 the frame runs along rows 10 and 16 and columns 20 and 61.
         const int top = c.top - 1, bottom = c.bottom + 1;
         const int left = c.left - 1, right = c.right + 1;
         // Frame corners and the close box at the left of the top border.
         EXPECT_EQ(platform::GetCell(top, left).ch, 0xDA);
         EXPECT_EQ(platform::GetCell(top, right).ch, 0xBF);
         EXPECT_EQ(platform::GetCell(bottom, left).ch, 0xC0);
         EXPECT_EQ(platform::GetCell(bottom, right).ch, 0xD9);
         EXPECT_EQ(ScreenText(top, c.left, c.left + 2), "[\xFE]");
         EXPECT_EQ(ScreenText(top, c.title_col, c.title_col + c.title.size() + 1),
                   " " + c.title + " ");
         EXPECT_EQ(platform::GetCell(top, c.title_col - 1).ch, 0xC4);
         // The second text line, centred, and nothing else on its row.
         const std::string row_text = ScreenText(c.line_row, c.left, c.right);
         std::string expected(c.right - c.left + 1, ' ');
         expected.replace(c.line_col - c.left, c.line.size(), c.line);
         EXPECT_EQ(row_text, expected);
         // Separator on the last row but one, joined to the frame.
         const int sep = c.bottom - 1;
         EXPECT_EQ(platform::GetCell(sep, left).ch, 0xC3);
         EXPECT_EQ(platform::GetCell(sep, right).ch, 0xB4);
         EXPECT_EQ(ScreenText(sep, c.left, c.right), std::string(c.right - c.left + 1, '\xC4'));
         // Buttons on the last interior row, the first one marked as the default.
         std::string buttons(c.right - c.left + 1, ' ');
         // Each button is its caption plus 4 cells for "< " and " >": Imprimante fills 22 to 35.
         // Comparing the whole row also catches stray characters in the gaps.
         for (size_t i = 0; i < c.shown.size(); ++i)
           buttons.replace(c.columns[i] - c.left, c.shown[i].size() + 4, "< " + c.shown[i] + " >");
         EXPECT_EQ(ScreenText(c.bottom, c.left, c.right), buttons);
         for (size_t i = 0; i < c.shown.size(); ++i) {
           // Only the arrows carry the default colour; the caption stays in kText even on the
           // first button.
           const uint8_t arrows = i == 0 ? kDefault : kText;
           const int end = c.columns[i] + static_cast<int>(c.shown[i].size()) + 3;
           EXPECT_EQ(AttrAt(c.bottom, c.columns[i]), arrows) << "button " << i + 1;
           EXPECT_EQ(AttrAt(c.bottom, end), arrows) << "button " << i + 1;
           EXPECT_EQ(AttrAt(c.bottom, c.columns[i] + 2), kText) << "button " << i + 1;
         }
       }),
       Key("\x1b")});
  EXPECT_EQ(ShowAlert(4, c.text, c.top, c.left, c.bottom, c.right, c.b1, c.b2, c.b3, c.title), 0);
  EXPECT_TRUE(looked);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Alerts, AlertLayout, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct AnswerCase {
  const char* name;
  std::vector<InputStep> steps;
  int answer;
};

// Lets a case mix Click, which already gives a list of steps, with single steps.
std::vector<InputStep> Join(std::vector<std::vector<InputStep>> parts) {
  std::vector<InputStep> all;
  for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class AlertAnswer : public test_support::ToolkitTest,
                    public ::testing::WithParamInterface<AnswerCase> {};

// The device alert: "Imprimante" at columns 22-35, "Fichier" 37-47, "Annuler" 49-59, row 15.
TEST_P(AlertAnswer, AnswersTheChosenButton) {
  test_support::PaintPattern();
  StartScript(GetParam().steps);
  EXPECT_EQ(ShowAlert(4, kDeviceText, 11, 21, 15, 60, "Imprimante", "Fichier", "Annuler", "Sortie"),
            GetParam().answer);
  // A step left over would mean that the alert answered too early.
  EXPECT_EQ(test_support::StepsLeft(), 0);
  EXPECT_TRUE(test_support::PatternIntact()) << "the screen under the alert is restored";
  EXPECT_EQ(CurrentWindow(), 0);
  EXPECT_EQ(NextFreeWindow(), 1);
}

// Answers count from 1; 0 means Escape or the close box. Cases where the mouse must do nothing end
// with Enter and expect 1: the first button is still the default, whereas a click that counted on
// Fichier would have given 2. Column 36 is the gap between the first button, ending at 35, and the
// second, starting at 37. Three Tabs move the default to 2, 3 and back to 1.
INSTANTIATE_TEST_SUITE_P(
    Alerts, AlertAnswer,
    ::testing::Values(
        AnswerCase{"enter_chooses_first", {Key("\r")}, 1},
        AnswerCase{"tab_then_enter", {Key("\t"), Key("\r")}, 2},
        AnswerCase{"tab_wraps_to_first", {Key("\t"), Key("\t"), Key("\t"), Key("\r")}, 1},
        AnswerCase{
            "shift_tab_wraps_to_last", {ExtendedKey(platform::scan::kShiftTab), Key("\r")}, 3},
        AnswerCase{"other_keys_do_nothing", {Key("x"), Key(" "), ExtendedKey(72), Key("\r")}, 1},
        AnswerCase{"escape", {Key("\t"), Key("\x1b")}, 0},
        AnswerCase{"close_box", Click(10, 22), 0}, AnswerCase{"click_first", Click(15, 22), 1},
        AnswerCase{"click_third_right_arrow", Click(15, 59), 3},
        AnswerCase{"click_second_caption", Click(15, 40), 2},
        AnswerCase{"click_between_buttons_does_nothing", Join({Click(15, 36), {Key("\r")}}), 1},
        AnswerCase{"right_button_does_nothing",
                   {Mouse(15, 40, false, true), Mouse(15, 40, false, false), Key("\r")},
                   1},
        AnswerCase{"press_then_release_elsewhere_cancels",
                   {Mouse(15, 40, true), Mouse(13, 40, true), Mouse(13, 40, false), Key("\r")},
                   1},
        AnswerCase{"press_on_close_box_release_on_button_cancels",
                   {Mouse(10, 22, true), Mouse(15, 40, false), Key("\r")},
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

using AlertTest = test_support::ToolkitTest;

TEST_F(AlertTest, ButtonHeldWhenTheAlertOpensChoosesNothingOnRelease) {
  // The button goes down over Fichier before the alert exists. Only the release comes while it is
  // open, and that must not answer 2; Enter then gives 1.
  platform::InjectMouse(15, 40, true, false);
  StartScript({Mouse(15, 40, false), Key("\r")});
  EXPECT_EQ(ShowAlert(4, kDeviceText, 11, 21, 15, 60, "Imprimante", "Fichier", "Annuler", "T"), 1);
}

TEST_F(AlertTest, PressedButtonIsDrawnReversedAndTheDefaultMarkFollowsTab) {
  StartScript({Mouse(15, 40, true), Check([] {
                 // 0x07 is kText with foreground and background swapped, on the arrow and the
                 // caption alike.
                 EXPECT_EQ(AttrAt(15, 37), 0x07);
                 EXPECT_EQ(AttrAt(15, 40), 0x07);
               }),
               Mouse(1, 1, false), Check([] { EXPECT_EQ(AttrAt(15, 37), kText); }), Key("\t"),
               Check([] {
                 // The release at 1, 1 chose nothing; Tab then moves the default mark from the
                 // first button to both arrows of the second, at 37 and 47.
                 EXPECT_EQ(AttrAt(15, 22), kText);
                 EXPECT_EQ(AttrAt(15, 37), kDefault);
                 EXPECT_EQ(AttrAt(15, 47), kDefault);
               }),
               Key("\r")});
  EXPECT_EQ(ShowAlert(4, kDeviceText, 11, 21, 15, 60, "Imprimante", "Fichier", "Annuler", "T"), 2);
}

TEST_F(AlertTest, AnswersZeroAndShowsNothingWhenEveryWindowIsInUse) {
  // Takes all ten windows, so the alert has none to open; the answer is the same 0 as for Escape.
  for (int w = 1; w <= 10; ++w) OpenWindow(w, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 0, 4, "");
  // Comes after the windows, which would otherwise draw over the pattern.
  test_support::PaintPattern();
  StartScript({});  // any wait would fail the test
  EXPECT_EQ(ShowAlert(4, kDeviceText, 11, 21, 15, 60, "Imprimante", "Fichier", "Annuler", "T"), 0);
  EXPECT_TRUE(test_support::PatternIntact());
}

TEST_F(AlertTest, KeyboardWorksWithoutAMouseDriver) {
  WithoutMouseDriver();
  StartScript({Key("\t"), Key("\t"), Key("\r")});
  EXPECT_EQ(ShowAlert(4, kDeviceText, 11, 21, 15, 60, "Imprimante", "Fichier", "Annuler", "T"), 3);
}

TEST_F(AlertTest, OpensOverOtherWindowsAndLeavesThemCurrentAfterwards) {
  OpenWindow(1, 5, 5, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "Dessous");
  StartScript({Key("\r")});
  EXPECT_EQ(ShowAlert(4, "|Texte", 11, 21, 15, 60, "", "", "", "T"), 1);
  // The alert took another window and gave it back: window 1 is current again and 2 is the next
  // free.
  EXPECT_EQ(CurrentWindow(), 1);
  EXPECT_EQ(NextFreeWindow(), 2);
}

}  // namespace
