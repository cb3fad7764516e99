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

// Runs fn, which must end on the fatal path; the message it ended with ("" when it did not).
template <typename Fn>
std::string FatalMessageOf(Fn fn) {
  FatalCapture capture;
  try {
    fn();
  } catch (const FatalExit& e) {
    return e.message;
  }
  return "";
}

}  // namespace testdb
