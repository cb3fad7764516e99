#pragma once
// Scripted keyboard and mouse input for dialogs under test. The script is fed one step each
// time the code under test waits for input (platform::WaitForInput, headless), so a dialog sees
// the steps in order, between its polls. When the script has run out, the next wait throws
// ScriptExhausted: a dialog that keeps waiting fails the test instead of hanging it.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("scripted input ran out while the code still waits") {}
};

struct InputStep {
  bool is_key = false;
  std::string key;
  int row = 1, col = 1;
  bool left = false, right = false;
  std::function<void()> check;  // when set, the step runs it instead of giving input
};

InputStep Key(std::string_view key);
InputStep ExtendedKey(int scan_code);  // a zero byte, then the scan code
// The mouse moves to (row, col) with the buttons as given.
InputStep Mouse(int row, int col, bool left, bool right = false);
// Runs `check` while the code under test waits (to look at the screen of an open dialog).
InputStep Check(std::function<void()> check);
// A left click: pressed, then released, on the same cell.
std::vector<InputStep> Click(int row, int col);

// Installs the script (replacing any earlier one) as the headless idle hook.
void StartScript(std::vector<InputStep> steps);
// Appends steps to the running script.
void AddSteps(const std::vector<InputStep>& steps);
// Removes the hook and forgets what is left.
void StopScript();
// Steps not yet fed.
int StepsLeft();

}  // namespace test_support
