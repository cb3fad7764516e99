#pragma once
// Text that comes from outside (file and directory names above all) shown to a person without
// letting it drive the terminal.
#include <string>
#include <string_view>

namespace platform {

// The text as UTF-8 with every byte that a terminal may act on, or that is no character,
// written as \xNN (lower-case hex): the C0 controls, DEL, the C1 controls in both their raw
// (0x80-0x9F) and UTF-8 (U+0080-U+009F) forms, and every byte of no valid UTF-8 sequence. All
// other characters, valid UTF-8 included, stay as they are.
std::string EscapeTerminalControls(std::string_view text);

}  // namespace platform
