/*
 * Feeds a queue of prepared steps to code that waits for input. StartScript installs FeedNextStep
 * as the idle hook, and each call of it takes one step off the queue and injects a key, injects a
 * mouse state or runs a check. The queue is global, so one script runs at a time, and StopScript
 * must end it before unrelated code waits.
 */
#include "tests/support/scripted_input.h"

#include <deque>
#include <utility>

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"

namespace test_support {
namespace {

std::deque<InputStep> g_steps;

void FeedNextStep() {
  if (g_steps.empty()) throw ScriptExhausted();
  // The step is copied and removed before it runs, so a check may itself add steps or stop the
  // script.
  const InputStep step = g_steps.front();
  g_steps.pop_front();
  if (step.check)
    step.check();
  else if (step.is_key)
    platform::InjectKey(step.key);
  else
    platform::InjectMouse(step.row, step.col, step.left, step.right);
}

}  // namespace

InputStep Key(std::string_view key) {
  InputStep step;
  step.is_key = true;
  step.key = std::string(key);
  return step;
}

InputStep ExtendedKey(int scan_code) {
  // The zero byte is built by count, since a string made from the literal "\0" would be empty.
  return Key(std::string(1, '\0') + static_cast<char>(scan_code));
}

InputStep Mouse(int row, int col, bool left, bool right) {
  InputStep step;
  step.row = row;
  step.col = col;
  step.left = left;
  step.right = right;
  return step;
}

InputStep Check(std::function<void()> check) {
  InputStep step;
  step.check = std::move(check);
  return step;
}

std::vector<InputStep> Click(int row, int col) {
  return {Mouse(row, col, true), Mouse(row, col, false)};
}

void StartScript(std::vector<InputStep> steps) {
  g_steps.assign(steps.begin(), steps.end());
  platform::SetHeadlessIdleHook(&FeedNextStep);
}

void AddSteps(const std::vector<InputStep>& steps) {
  g_steps.insert(g_steps.end(), steps.begin(), steps.end());
}

void StopScript() {
  platform::SetHeadlessIdleHook(nullptr);
  g_steps.clear();
}

int StepsLeft() {
  return static_cast<int>(g_steps.size());
}

}  // namespace test_support
