/*
 * Runs the file picker over a scripted list of keys, clicks and checks, then reads back what it
 * painted. The step builders only make lists; nothing happens until Pick loads them and calls
 * PickFile. A check placed between keys therefore sees the window while the dialog is still
 * waiting. The readers keep no state and take list rows and columns counted from 1, so their
 * answer holds only until the next repaint.
 */
#include "tests/tools/file_picker_fixture.h"

#include <unistd.h>

#include <climits>

#include "platform/dos/dos_drive.h"
#include "platform/host/clock.h"
#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "tools/file_picker.h"

namespace picker_test {

using test_support::ExtendedKey;
using test_support::Key;
using test_support::ScreenText;

void FilePickerTest::SetUp() {
  ToolkitTest::SetUp();
  tree_ = std::make_unique<HostTree>();
  tree_->Enter("");
}

void FilePickerTest::TearDown() {
  tree_.reset();  // back to the working directory and drive of the start
  ToolkitTest::TearDown();
}

std::string FilePickerTest::Dir(const std::string& below) const {
  return below.empty() ? tree_->ViewPath() : tree_->ViewPath() + "\\" + below;
}

std::string FilePickerTest::Pick(std::string& specification, const std::vector<InputStep>& steps) {
  // The script must be loaded before PickFile runs, since the dialog takes its input from it.
  test_support::StartScript(steps);
  const std::string result = PickFile(specification, "Fichier");
  EXPECT_EQ(test_support::StepsLeft(), 0) << "steps left over: the dialog ended early";
  return result;
}

std::string FilePickerTest::Pick(const std::vector<InputStep>& steps) {
  std::string specification;
  return Pick(specification, steps);
}

std::string FilePickerTest::HostCwd() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) == nullptr ? std::string() : std::string(buffer);
}

std::vector<InputStep> Steps(std::vector<std::vector<InputStep>> parts) {
  std::vector<InputStep> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<InputStep> Repeat(const InputStep& step, int times) {
  return std::vector<InputStep>(static_cast<size_t>(times), step);
}

std::vector<InputStep> TypeIntoField(const std::string& text) {
  // End puts the cursor behind the last character, so the backspaces eat the whole text. 70 of
  // them exceed the 54 visible columns; a longer text would keep its beginning.
  std::vector<InputStep> steps = {ExtendedKey(platform::scan::kEnd)};
  for (int i = 0; i < 70; ++i) steps.push_back(Key("\b"));
  for (char c : text) steps.push_back(Key(std::string(1, c)));
  return steps;
}

InputStep Tab() {
  return Key("\t");
}
InputStep ShiftTab() {
  return ExtendedKey(platform::scan::kShiftTab);
}
InputStep Enter() {
  return Key("\r");
}
InputStep Escape() {
  return Key("\x1b");
}
InputStep Down() {
  return ExtendedKey(platform::scan::kDown);
}
InputStep Up() {
  return ExtendedKey(platform::scan::kUp);
}
InputStep SetTime(double seconds) {
  // The clock changes when the script reaches this step, not when the list is built, so seconds is
  // captured by value.
  return test_support::Check([seconds] { platform::SetTimeOfDayForTest(seconds); });
}

std::string Trimmed(int row, int first, int last) {
  const std::string text = ScreenText(row, first, last);
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string FieldText() {
  std::string text = ScreenText(kFieldRow, kFieldCol, kFieldCol + kFieldWidth - 1);
  // On a blank field npos + 1 wraps to 0 and the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Cell(int row, int column) {
  // Columns are 14 cells wide: column 3 starts at 13 + 2 * 14 = 41 and ends at 54, just left of
  // the scroll bar.
  const int col = kListCol + (column - 1) * 14;
  return ScreenText(kFirstListRow + row - 1, col, col + 13);
}

bool CellSelected(int row, int column) {
  return test_support::AttrAt(kFirstListRow + row - 1, kListCol + (column - 1) * 14) == kSelected;
}

std::string SelectedName() {
  for (int column = 1; column <= 3; ++column)
    for (int row = 1; row <= 12; ++row)
      if (CellSelected(row, column)) return Cell(row, column).substr(1, 12);
  return "";
}

std::string LongRow(int row) {
  return ScreenText(kFirstListRow + row - 1, kListCol, kListCol + 41);
}

bool ListBlank() {
  for (int r = kFirstListRow; r < kFirstListRow + 12; ++r)
    if (ScreenText(r, kListCol, kListCol + 41) != std::string(42, ' ')) return false;
  return true;
}

bool OptionsBlank() {
  for (int r = 14; r <= 21; ++r)
    if (ScreenText(r, 57, 69) != std::string(13, ' ')) return false;
  return true;
}

int Thumb() {
  // Position 0 is the upper arrow, so the track starts one row below: a thumb on screen row 12
  // gives 3.
  for (int p = 1; p <= 10; ++p)
    if (platform::GetCell(kFirstListRow + p, kBarCol).ch == 0xDB) return p;
  return 0;
}

uint8_t ArrowAttr(int button_row) {
  return test_support::AttrAt(button_row, kButtonCol);
}

}  // namespace picker_test
