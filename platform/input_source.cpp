/*
 * Polls before taking the key, so one that has just arrived is returned at once.
 */
#include "platform/input_source.h"

#include "platform/console.h"
#include "platform/input.h"

namespace platform {

std::string ReadKey() {
  PollTerminal();
  return TakeKey();
}

}  // namespace platform
