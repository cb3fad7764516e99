// Terminal bytes injected into a headless session go through the same decoder and key queue as
// bytes read from a terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/input.h"

namespace {

class InjectedBytesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ResetInput(); }
  void TearDown() override { platform::ResetInput(); }
};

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

TEST_F(InjectedBytesTest, MouseReportMovesTheEmulatedMouse) {
  platform::InjectTerminalBytes("\x1b[<0;10;5M");
  EXPECT_EQ(platform::TheMouse().x, 72);
  EXPECT_EQ(platform::TheMouse().y, 32);
  EXPECT_TRUE(platform::TheMouse().left);
  platform::InjectTerminalBytes("\x1b[<0;200;90m");  // off the screen: clamped to it
  EXPECT_EQ(platform::TheMouse().x, 79 * 8);
  EXPECT_EQ(platform::TheMouse().y, 24 * 8);
  EXPECT_FALSE(platform::TheMouse().left);
  EXPECT_EQ(platform::ReadKey(), "");
}

}  // namespace
