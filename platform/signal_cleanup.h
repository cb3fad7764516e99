#pragma once
// For programs without the full-screen console (which installs its own handlers): SIGINT,
// SIGTERM, SIGHUP and SIGQUIT run the registered cleanups (RunCleanups: temporary files go),
// then end the process by the same signal with the disposition it had before. A signal that
// was ignored when the program started stays ignored.
namespace platform {

void RunCleanupsOnSignals();

}  // namespace platform
