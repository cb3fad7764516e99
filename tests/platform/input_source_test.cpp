// NextInput, the one source every waiting loop reads: which change of the keyboard or the mouse
// becomes which event, and what a loop that wants only keys or only the mouse leaves alone.
#include "platform/terminal/input_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/mouse_driver.h"
#include "tests/support/process_state.h"
#include "tests/support/scripted_input.h"

namespace {

using platform::InputEvent;
using platform::InputWanted;
using test_support::Key;
using test_support::Mouse;

class InputSourceTest : public test_support::ProcessStateTest {
 protected:
  void SetUp() override {
    ProcessStateTest::SetUp();
    platform::SetMouseDriverPresent(true);
    platform::ResetMouse();
  }
};

std::string Describe(const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::kKey:
      return "key " + e.key;
    case InputEvent::kPress:
      return "press " + std::to_string(e.row) + "," + std::to_string(e.col);
    case InputEvent::kRelease:
      return "release " + std::to_string(e.row) + "," + std::to_string(e.col);
    case InputEvent::kMove:
      return std::string("move ") + std::to_string(e.row) + "," + std::to_string(e.col) +
             (e.left ? " left" : "") + (e.right ? " right" : "");
  }
  return "?";
}

// The events of a script, one NextInput per event, until the script has run out.
std::vector<std::string> EventsOf(std::vector<test_support::InputStep> steps,
                                  InputWanted wanted = InputWanted::kKeysAndMouse) {
  test_support::StartScript(std::move(steps));
  std::vector<std::string> seen;
  try {
    for (;;) seen.push_back(Describe(platform::NextInput(wanted)));
  } catch (const test_support::ScriptExhausted&) {
  }
  return seen;
}

using V = std::vector<std::string>;

TEST_F(InputSourceTest, PressesReleasesMovesAndKeysInTheOrderTheyCame) {
  EXPECT_EQ(
      EventsOf({Mouse(3, 4, false), Mouse(3, 4, true), Mouse(5, 6, true), Key("a"),
                Mouse(5, 6, false), Mouse(5, 6, false, true)}),
      (V{"move 3,4", "press 3,4", "move 5,6 left", "key a", "release 5,6", "move 5,6 right"}));
}

TEST_F(InputSourceTest, AButtonAlreadySeenHeldIsNoPress) {
  platform::InjectMouse(2, 2, true, false);
  platform::ReadMouse();  // someone polled and saw it held
  EXPECT_EQ(EventsOf({Mouse(2, 2, false), Mouse(2, 2, true)}), (V{"release 2,2", "press 2,2"}));
}

TEST_F(InputSourceTest, AQuickTapGivesAPressThenARelease) {
  // Press and release arrive together, before anyone reads the mouse.
  platform::InjectMouse(7, 8, true, false);
  platform::InjectMouse(7, 8, false, false);
  EXPECT_EQ(EventsOf({}), (V{"press 7,8", "release 7,8"}));
}

TEST_F(InputSourceTest, KeysComeBeforeTheMouse) {
  platform::InjectMouse(4, 4, true, false);
  platform::InjectKey("x");
  EXPECT_EQ(EventsOf({}), (V{"key x", "press 4,4"}));
}

TEST_F(InputSourceTest, WhatIsNotWantedIsLeftAlone) {
  EXPECT_EQ(EventsOf({Key("k"), Mouse(9, 9, true)}, InputWanted::kMouse), (V{"press 9,9"}));
  EXPECT_EQ(platform::ReadKey(), "k") << "the key stays queued";

  platform::InjectMouse(9, 9, false, false);
  EXPECT_EQ(EventsOf({Key("q")}, InputWanted::kKeys), (V{"key q"}));
  EXPECT_TRUE(platform::LastMouseReading().left) << "the mouse was not read";
  EXPECT_EQ(EventsOf({}, InputWanted::kMouse), (V{"release 9,9"}));
}

TEST_F(InputSourceTest, WithoutADriverTheMouseNeverChanges) {
  platform::SetMouseDriverPresent(false);
  EXPECT_EQ(EventsOf({Mouse(3, 3, true), Mouse(4, 4, false), Key("z")}), (V{"key z"}));
}

// Every wait without input runs the idle hook once, and a key read or a mouse read in between is
// a poll point: nothing is read twice and nothing spins.
TEST_F(InputSourceTest, EachWaitWithoutInputIsOneIdleCall) {
  int waits = 0;
  static int* counter = nullptr;
  counter = &waits;
  platform::SetHeadlessIdleHook([] {
    if (++*counter == 3) platform::InjectKey("\r");
  });
  EXPECT_EQ(platform::NextInput().key, "\r");
  EXPECT_EQ(waits, 3);
}

}  // namespace
