#pragma once
// Observes the fatal path and the hand-over from inside a test: while a capture is alive, a
// fatal error or an exec throws instead of ending the process.
#include <string>

namespace testdb {

struct FatalExit {
  std::string message;
  std::string detail;
};
struct ExecCalled {
  std::string program;
};

struct FatalCapture {
  FatalCapture();
  ~FatalCapture();
  FatalCapture(const FatalCapture&) = delete;
  FatalCapture& operator=(const FatalCapture&) = delete;
};

// Resets the screen, input and toolkit state shared by all tests of a process.
void ResetProcessState();

}  // namespace testdb
