/*
 * Walks the text one UTF-8 character at a time, copying ordinary characters and spelling out
 * control characters and undecodable bytes in hex. U+009B, bytes c2 9b, becomes "\xc2\x9b".
 */
#include "platform/host/printable_text.h"

#include <cstdint>

#include "platform/host/cp437.h"

namespace platform {
namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char b : bytes) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
}

bool IsControl(uint32_t code_point) {
  return code_point < 0x20 || (code_point >= 0x7f && code_point <= 0x9f);
}

}  // namespace

std::string EscapeTerminalControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    uint32_t code_point = 0;
    const int n = DecodeUtf8(text, pos, &code_point);
    // An undecodable byte is taken alone, so decoding resumes at the very next byte and the loop
    // always advances.
    const size_t length = n > 0 ? static_cast<size_t>(n) : 1;
    if (n <= 0 || IsControl(code_point))
      AppendEscaped(out, text.substr(pos, length));
    else
      out += text.substr(pos, length);
    pos += length;
  }
  return out;
}

}  // namespace platform
