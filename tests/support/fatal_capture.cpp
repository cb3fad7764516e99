/*
 * Swaps in a fatal handler and an exec hook that throw, and on destruction sets both to null
 * rather than to what was there before, so captures must not be nested.
 */
#include "tests/support/fatal_capture.h"

#include "platform/host/fatal.h"
#include "platform/host/program.h"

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

}  // namespace testdb
