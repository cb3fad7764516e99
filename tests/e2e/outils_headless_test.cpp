// outils without a terminal: it refuses to start, says why, and fails.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(OutilsHeadless, RefusesWithAMessageAndExitStatus1) {
  // Standard output to /dev/null and standard error into the pipe.
  const std::string command = std::string("'") + OUTILS_BINARY + "' </dev/null 2>&1 >/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(output.find("outils: standard output is not a terminal"), std::string::npos) << output;
}

}  // namespace
