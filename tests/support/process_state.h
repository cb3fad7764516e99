#pragma once
// Process-wide state for tests. Every layer has one reset of its own state (the platform's
// terminal and drive view, the toolkit, the tools library, the export's database);
// ResetProgramState calls them all, and the fixture base ProcessStateTest calls it before and
// after each test, with the test seams put back too.
#include <gtest/gtest.h>

namespace test_support {

// Every layer as at program start: the screen, input and drive view, the toolkit's tables and
// mouse, the file picker's options and the export's database (files closed, tables empty).
void ResetProgramState();
// The test seams put back: the real file calls and clock, no fatal handler, exec hook or
// scripted input.
void ResetTestSeams();

class ProcessStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace test_support
