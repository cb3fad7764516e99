#pragma once
// A fresh screen, input and window toolkit for each test of a dialog, sized as the programs
// size it (10 windows), with a mouse driver installed unless a test removes it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace test_support {

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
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
