#include "platform/terminal/input_source.h"

#include "platform/terminal/console.h"
#include "platform/terminal/input.h"

namespace platform {
namespace {

InputEvent EventAt(InputEvent::Kind kind, const MouseReading& m) {
  InputEvent event;
  event.kind = kind;
  event.row = m.y / 8 + 1;
  event.col = m.x / 8 + 1;
  event.left = m.left;
  event.right = m.right;
  return event;
}

// The change between two reads, if any.
bool MouseChange(const MouseReading& before, const MouseReading& now, InputEvent& event) {
  if (now.left && !before.left) {
    event = EventAt(InputEvent::kPress, now);
  } else if (!now.left && before.left) {
    event = EventAt(InputEvent::kRelease, now);
  } else if (now.x != before.x || now.y != before.y || now.right != before.right) {
    event = EventAt(InputEvent::kMove, now);
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string ReadKey() {
  PollTerminal();
  return TakeKey();
}

InputEvent NextInput(InputWanted wanted) {
  for (;;) {
    // Once a round, whatever is wanted: what the terminal sent is always taken in, so that the
    // wait below blocks until something new arrives.
    PollTerminal();
    if (wanted != InputWanted::kMouse) {
      std::string key = TakeKey();
      if (!key.empty()) {
        InputEvent event = EventAt(InputEvent::kKey, LastMouseReading());
        event.key = std::move(key);
        return event;
      }
    }
    if (wanted != InputWanted::kKeys && TheMouse().present) {
      const MouseReading before = LastMouseReading();
      InputEvent event;
      if (MouseChange(before, TakeMouseReading(), event)) return event;
    }
    WaitForInput();
  }
}

}  // namespace platform
