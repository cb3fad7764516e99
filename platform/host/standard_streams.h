#pragma once
// What the standard streams are connected to.

namespace platform {

enum class StandardStream { kInput, kOutput, kError };

// True when the stream is a terminal (a progress display only makes sense there).
bool IsTerminal(StandardStream stream);

}  // namespace platform
