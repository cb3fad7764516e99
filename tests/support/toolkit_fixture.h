#pragma once
// A fresh process (every layer reset, process_state.h) for each test of a dialog, with the
// toolkit initialised as the programs initialise it (10 windows) and a mouse driver installed
// unless a test removes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/process_state.h"

namespace test_support {

class ToolkitTest : public ProcessStateTest {
 protected:
  void SetUp() override;
  // Removes the mouse driver and resets the mouse as a program start would.
  void WithoutMouseDriver();
};

// The characters of screen row `row`, columns first..last (1-based, inclusive).
std::string ScreenText(int row, int first, int last);
uint8_t AttrAt(int row, int col);
// Fills the screen with a pattern that no dialog draws, to check what is restored.
void PaintPattern();
// True when the screen holds the pattern everywhere.
bool PatternIntact();

}  // namespace test_support
