/*
 * Maps each standard stream to its descriptor number and asks isatty about it.
 */
#include "platform/host/standard_streams.h"

#include <unistd.h>

namespace platform {

bool IsTerminal(StandardStream stream) {
  const int fd = stream == StandardStream::kInput ? 0 : stream == StandardStream::kOutput ? 1 : 2;
  return ::isatty(fd) == 1;
}

}  // namespace platform
