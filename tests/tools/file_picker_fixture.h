#pragma once
// The file picker under test: a scratch directory tree made current, the dialog run over a
// script of keys and clicks, and readers for what its window shows. The window's interior is
// screen rows 5-21 and columns 11-70, so window (r, c) is screen (r + 4, c + 10).
#include <memory>
#include <string>
#include <vector>

#include "tests/support/host_tree.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"

namespace picker_test {

using test_support::InputStep;

constexpr uint8_t kNormal = 0x70;    // black on light grey
constexpr uint8_t kSelected = 0x07;  // light grey on black
constexpr uint8_t kMarked = 0x7F;    // bright white on light grey: a default mark

// Screen cells of the controls.
constexpr int kFieldRow = 6, kFieldCol = 14, kFieldWidth = 54;
constexpr int kFirstListRow = 9, kListCol = 13, kBarCol = 55;
constexpr int kValiderRow = 9, kAnnulerRow = 12, kInfosRow = 15, kButtonCol = 58;
constexpr int kSortedRow = 18, kLongRow = 19, kAllRow = 20, kCheckCol = 59;

class FilePickerTest : public test_support::ToolkitTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  HostTree& tree() { return *tree_; }
  // The tree's directory as the dialog names it (C:\TMP\DVxxxxxx), with a name appended.
  std::string Dir(const std::string& below = "") const;
  // Runs the dialog over the steps; every step must be used.
  std::string Pick(std::string& specification, const std::vector<InputStep>& steps);
  std::string Pick(const std::vector<InputStep>& steps);
  // The host working directory.
  static std::string HostCwd();

 private:
  std::unique_ptr<HostTree> tree_;
};

// Steps that join several lists.
std::vector<InputStep> Steps(std::vector<std::vector<InputStep>> parts);
std::vector<InputStep> Repeat(const InputStep& step, int times);
// Clears the edit field and types text (no Enter).
std::vector<InputStep> TypeIntoField(const std::string& text);
InputStep Tab();
InputStep ShiftTab();
InputStep Enter();
InputStep Escape();
InputStep Down();
InputStep Up();
InputStep SetTime(double seconds);

// What the window shows.
std::string FieldText();  // trailing blanks dropped
// A cell of the three-column layout (list row 1-12, column 1-3), 14 characters.
std::string Cell(int row, int column);
bool CellSelected(int row, int column);
// The selected cell's 12 name columns, "" when none is selected.
std::string SelectedName();
// A row of the long layout (list row 1-12), 42 characters.
std::string LongRow(int row);
bool ListBlank();
bool OptionsBlank();
// Track position of the scroll-bar thumb, 0 when none is drawn.
int Thumb();
uint8_t ArrowAttr(int button_row);
// The text of a screen row between two columns, without leading and trailing blanks.
std::string Trimmed(int row, int first, int last);

}  // namespace picker_test
