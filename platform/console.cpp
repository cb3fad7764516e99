// Headless stand-in until the terminal renderer lands: nothing is drawn, nothing is read.
#include "platform/console.h"

#include "platform/input_internal.h"

namespace platform {

void StartConsole() {}
bool HasTerminal() {
  return false;
}
void PresentSoon() {}
void PresentNow() {}
namespace {
IdleHook g_idle_hook = nullptr;
}
void SetHeadlessIdleHook(IdleHook hook) {
  g_idle_hook = hook;
}
void WaitForInput(int) {
  if (g_idle_hook != nullptr) g_idle_hook();
}
void RestoreTerminal() {}
long long TerminalBytesSent() {
  return 0;
}
void PumpTerminalInput() {}

}  // namespace platform

#include "platform/input.h"
namespace platform {
void InjectTerminalBytes(std::string_view) {}
}  // namespace platform
