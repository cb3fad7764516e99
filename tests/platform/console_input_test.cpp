// Terminal bytes injected into a headless session go through the same decoder and key queue as
// bytes read from a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"
#include "platform/terminal/input_source.h"
#include "platform/terminal/mouse_driver.h"
#include "tests/support/process_state.h"

namespace {

using InjectedBytesTest = test_support::ProcessStateTest;

TEST_F(InjectedBytesTest, KeysArriveInThePcModelInOrder) {
  platform::InjectTerminalBytes("a\x1b[A\xc3\xa9\r\x7f");
  EXPECT_EQ(platform::ReadKey(), "a");
  EXPECT_EQ(platform::ReadKey(), std::string("\0H", 2));
  EXPECT_EQ(platform::ReadKey(), "\x82");
  EXPECT_EQ(platform::ReadKey(), "\r");
  EXPECT_EQ(platform::ReadKey(), "\b");
  EXPECT_EQ(platform::ReadKey(), "");
}

TEST_F(InjectedBytesTest, ArrowKeyInTwoPiecesIsOneKey) {
  platform::InjectTerminalBytes("\x1b[");
  EXPECT_EQ(platform::ReadKey(), "");
  platform::InjectTerminalBytes("B");
  EXPECT_EQ(platform::ReadKey(), std::string("\0P", 2));
  EXPECT_EQ(platform::ReadKey(), "");
}

TEST_F(InjectedBytesTest, LoneEscapeBecomesAKeyAfterTheIdleTimeout) {
  platform::InjectTerminalBytes("\x1b");
  EXPECT_EQ(platform::ReadKey(), "");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_EQ(platform::ReadKey(), "\x1b");
  EXPECT_EQ(platform::ReadKey(), "");
}

bool ReadLeftButton() {
  return platform::ReadMouse().left;
}

TEST_F(InjectedBytesTest, MouseReportMovesTheEmulatedMouse) {
  platform::InjectTerminalBytes("\x1b[<0;10;5M");
  EXPECT_EQ(platform::TheMouse().x, 72);
  EXPECT_EQ(platform::TheMouse().y, 32);
  EXPECT_TRUE(platform::TheMouse().left);
  platform::SetMouseDriverPresent(true);
  EXPECT_TRUE(ReadLeftButton());
  platform::SetMouseDriverPresent(false);
  platform::InjectTerminalBytes("\x1b[<0;200;90m");  // off the screen: clamped to it
  EXPECT_EQ(platform::TheMouse().x, 79 * 8);
  EXPECT_EQ(platform::TheMouse().y, 24 * 8);
  EXPECT_FALSE(platform::TheMouse().left);
  EXPECT_EQ(platform::ReadKey(), "");
}

// A quick tap sends its press and release in one read of the terminal: a program that polls
// the buttons still sees the press once, then the release, then the moves that followed.
TEST_F(InjectedBytesTest, APressAndReleaseTogetherAreEachSeenByOneRead) {
  platform::SetMouseDriverPresent(true);
  platform::InjectTerminalBytes("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<32;30;7M\x1b[<0;40;8M");
  EXPECT_TRUE(ReadLeftButton());
  EXPECT_EQ(platform::TheMouse().x, 72);  // the press is read where it happened
  EXPECT_FALSE(ReadLeftButton());
  EXPECT_TRUE(ReadLeftButton());
  EXPECT_EQ(platform::TheMouse().x, 39 * 8);
  EXPECT_TRUE(ReadLeftButton());  // nothing new: the state stays
  platform::SetMouseDriverPresent(false);
}

}  // namespace
