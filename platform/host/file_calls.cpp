/*
 * Keeps one process-wide table of system call pointers and hands it out by reference, so a
 * replaced member stays until the reset.
 */
#include "platform/host/file_calls.h"

#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

FileCalls DefaultFileCalls() {
  return FileCalls{::write, ::pread, ::read, ::fsync, ::syncfs, ::close, std::rename};
}
FileCalls g_calls = DefaultFileCalls();

}  // namespace

FileCalls& TheFileCalls() {
  return g_calls;
}

void ResetFileCalls() {
  g_calls = DefaultFileCalls();
}

}  // namespace platform
