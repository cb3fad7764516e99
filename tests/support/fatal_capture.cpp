#include "tests/support/fatal_capture.h"

#include "platform/console.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/program.h"
#include "platform/screen.h"

namespace testdb {
namespace {

[[noreturn]] void ThrowFatal(const std::string& message, const std::string& detail) {
  throw FatalExit{message, detail};
}

[[noreturn]] void ThrowExec(const std::string& program) {
  throw ExecCalled{program};
}

}  // namespace

FatalCapture::FatalCapture() {
  platform::SetFatalHandler(ThrowFatal);
  platform::SetExecHook(ThrowExec);
}

FatalCapture::~FatalCapture() {
  platform::SetFatalHandler(nullptr);
  platform::SetExecHook(nullptr);
}

void ResetProcessState() {
  platform::ResetScreen();
  platform::ResetInput();
}

}  // namespace testdb
