#pragma once
// The terminal subject's process-wide state put back as at program start, for tests. The drive
// view has its own reset (ResetDriveView, platform/dos/dos_drive.h). The test seams (the file
// calls, the fatal handler, the exec hook, the idle hook, a fixed time of day) are the tests' own
// set-up and stay as they are.
namespace platform {

// The screen at power-on, no input queued and no mouse driver.
void ResetTerminalState();

}  // namespace platform
