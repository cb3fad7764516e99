#pragma once
// Work to undo before the process ends on the fatal path, by a signal or when the terminal goes
// away: a temporary file to remove, say. It sits at the bottom of the platform so that every way
// out (the fatal path, the signal handlers, the hang-up) can run it without calling each other.
namespace platform {

// Registers fn(arg) to run once on a way out. fn must be async-signal-safe. Returns a slot
// number for RemoveCleanup, or -1 when every slot is taken.
int AddCleanup(void (*fn)(void*), void* arg);
// Forgets the cleanup of a slot (the work is done or no longer needed); -1 is ignored.
void RemoveCleanup(int slot);
// Runs every registered cleanup once and frees its slot. Async-signal-safe.
void RunCleanups();

}  // namespace platform
