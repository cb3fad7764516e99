// The terminal going away under the program (a closed window, a dropped connection): the
// program ends instead of waiting for ever for a key that cannot come.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kWaitMs = 20000;

TEST(HangUp, HangUpSignalEndsTheFatalWait) {
  testdb::TempDir dir;
  testpty::PtyProcess program(GEDCOM_TXT_BINARY, dir.path, 25, 80);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(program.ReadUntil("return to system", kWaitMs)) << program.output;
  program.HangUp();
  const int status = program.Wait(kWaitMs);
  ASSERT_NE(status, -1) << "still running after the hang-up";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

TEST(HangUp, WithHangUpIgnoredTheLostTerminalEndsTheRunWithStatusOne) {
  testdb::TempDir dir;
  testpty::PtyProcess program(GEDCOM_TXT_BINARY, dir.path, 25, 80, /*ignore_hangup=*/true);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(program.ReadUntil("return to system", kWaitMs)) << program.output;
  program.HangUp();
  const int status = program.Wait(kWaitMs);
  ASSERT_NE(status, -1) << "still running after the hang-up";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
}

}  // namespace
