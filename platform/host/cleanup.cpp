/*
 * Keeps up to eight undo callbacks in a fixed table, so that RunCleanups needs neither memory
 * allocation nor locks.
 */
#include "platform/host/cleanup.h"

#include <csignal>

namespace platform {
namespace {

struct CleanupSlot {
  void (*fn)(void*) = nullptr;
  void* arg = nullptr;
  volatile std::sig_atomic_t done = 0;
};
constexpr int kMaxCleanups = 8;
CleanupSlot g_cleanups[kMaxCleanups];

}  // namespace

int AddCleanup(void (*fn)(void*), void* arg) {
  for (int i = 0; i < kMaxCleanups; ++i) {
    if (g_cleanups[i].fn == nullptr) {
      g_cleanups[i].arg = arg;
      g_cleanups[i].done = 0;
      // Set last, since a non-null fn is what marks the slot as registered.
      g_cleanups[i].fn = fn;
      return i;
    }
  }
  return -1;
}

void RemoveCleanup(int slot) {
  if (slot < 0 || slot >= kMaxCleanups) return;
  g_cleanups[slot].fn = nullptr;
  g_cleanups[slot].arg = nullptr;
}

void RunCleanups() {
  for (auto& slot : g_cleanups) {
    if (slot.fn != nullptr && !slot.done) {
      // Marked before the call, so that a nested RunCleanups, from a signal during fn, skips this
      // slot.
      slot.done = 1;
      slot.fn(slot.arg);
      slot.fn = nullptr;  // the slot is free again: what it undid is gone
    }
  }
}

}  // namespace platform
