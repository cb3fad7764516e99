#pragma once
// Inside the terminal session: the pace of frames. PresentSoon and PresentNow (console.h) send
// what changed on the screen, at most one frame every 16 ms; a frame held back by that pace is
// sent by the wait (console_input.cpp) when it is due.

namespace platform::console {

// Sends what changed now (a full redraw after a resize or a stop and continue), with the
// signals blocked. A failed write is the terminal gone: HangUp.
void SendFrame();
// Milliseconds until a held frame is due (0 when it is due now), -1 when no frame is held.
long long HeldFrameDueInMs(long long now_ms);
// The next frame redraws everything (a new session, or the terminal given back).
void ForgetShownFrame();

}  // namespace platform::console
