/*
 * Sets up the windows and mouse for a dialog test and reads the screen back cell by cell. A test
 * paints the pattern, opens and closes a dialog, then asks whether the pattern is intact.
 */
#include "tests/support/toolkit_fixture.h"

#include "platform/terminal/input.h"
#include "platform/terminal/screen.h"
#include "ui/mouse.h"
#include "ui/windows.h"

namespace test_support {
namespace {

platform::Cell PatternCell(int row, int col) {
  // Row 2, column 5 gives 'A' + 19 = 'T' with attribute 0x10 + 7 = 0x17; neighbouring cells
  // differ, so shifted content shows up.
  return platform::Cell{static_cast<uint8_t>('A' + (row * 7 + col) % 26),
                        static_cast<uint8_t>(0x10 + (row + col) % 0x60)};
}

}  // namespace

void ToolkitTest::SetUp() {
  ProcessStateTest::SetUp();
  platform::SetMouseDriverPresent(true);
  InitMouse();
  InitWindows(10, 10, 20, 50, 20);
}

void ToolkitTest::WithoutMouseDriver() {
  platform::SetMouseDriverPresent(false);
  platform::ResetInput();
  // SetUp has already initialised the mouse with a driver present, so it is done again here.
  InitMouse();
}

std::string ScreenText(int row, int first, int last) {
  std::string text;
  for (int c = first; c <= last; ++c)
    text.push_back(static_cast<char>(platform::GetCell(row, c).ch));
  return text;
}

uint8_t AttrAt(int row, int col) {
  return platform::GetCell(row, col).attr;
}

void PaintPattern() {
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kCols; ++c) platform::PutCell(r, c, PatternCell(r, c));
}

bool PatternIntact() {
  for (int r = 1; r <= platform::kRows; ++r)
    for (int c = 1; c <= platform::kCols; ++c)
      if (!(platform::GetCell(r, c) == PatternCell(r, c))) return false;
  return true;
}

}  // namespace test_support
