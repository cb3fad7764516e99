#include "platform/terminal/input_decoder.h"

#include <cstdint>

#include "platform/host/cp437.h"
#include "platform/terminal/input.h"

namespace platform {
namespace {

constexpr unsigned char kEsc = 0x1B;

unsigned char At(std::string_view bytes, size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

bool IsParameterByte(unsigned char b) {
  return b >= 0x30 && b <= 0x3F;
}
bool IsIntermediateByte(unsigned char b) {
  return b >= 0x20 && b <= 0x2F;
}
bool IsFinalByte(unsigned char b) {
  return b >= 0x40 && b <= 0x7E;
}

DecodedInput Key(std::string key, size_t consumed) {
  DecodedInput d;
  d.kind = DecodedInput::kKey;
  d.consumed = consumed;
  d.key = std::move(key);
  return d;
}

DecodedInput Extended(uint8_t scan_code, size_t consumed) {
  return Key(std::string(1, '\0') + static_cast<char>(scan_code), consumed);
}

DecodedInput Dropped(size_t consumed) {
  DecodedInput d;
  d.kind = DecodedInput::kDropped;
  d.consumed = consumed;
  return d;
}

DecodedInput NeedMore() {
  return DecodedInput{};
}

// An escape sequence that the buffer ends inside: wait for the rest, or, once the bytes have
// stood alone for the idle timeout, take them as a lone Escape and forget the rest.
DecodedInput Incomplete(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  if (bytes.size() >= kMaxSequenceLength) {
    decoder.skipping = true;
    return Dropped(bytes.size());
  }
  if (at_timeout) return Key("\x1b", bytes.size());
  return NeedMore();
}

DecodedInput Mouse(InputDecoder& decoder, int row, int col, size_t consumed) {
  DecodedInput d;
  d.kind = DecodedInput::kMouse;
  d.consumed = consumed;
  d.row = row < 1 ? 1 : row;
  d.col = col < 1 ? 1 : col;
  d.left = decoder.left;
  d.right = decoder.right;
  return d;
}

// Applies one mouse report's button field (xterm encoding: low two bits the button, 3 = none;
// +32 motion, which names a held button exactly as a press does). Middle-button changes are not
// tracked: the PC model has two buttons.
void ApplyButtons(InputDecoder& decoder, int button_field, bool release) {
  const int button = button_field & 3;
  if (button == 3) {  // motion with no button held, or a legacy release of whatever was down
    decoder.left = decoder.right = false;
    return;
  }
  const bool held = !release;
  if (button == 0) decoder.left = held;
  if (button == 2) decoder.right = held;
}

// Appends a decimal digit. Numbers stop at 9999: no terminal is that wide, and a long run of
// digits must not overflow.
int ClampedDigit(int value, char digit) {
  value = value * 10 + (digit - '0');
  return value > 9999 ? 9999 : value;
}

// "b;x;y" of an SGR mouse report; false when it is not three plain numbers.
bool ParseThreeNumbers(std::string_view text, int out[3]) {
  int index = 0;
  int value = 0;
  int digits = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      if (digits == 0 || index >= 3) return false;
      out[index++] = value;
      value = 0;
      digits = 0;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return false;
    value = ClampedDigit(value, text[i]);
    ++digits;
  }
  return index == 3;
}

// The first parameter of a CSI sequence ("5" of "5;3~"), 0 when absent.
int FirstParameter(std::string_view params) {
  int value = 0;
  for (char c : params) {
    if (c < '0' || c > '9') break;
    value = ClampedDigit(value, c);
  }
  return value;
}

DecodedInput TildeKey(int code, size_t consumed) {
  switch (code) {
    case 1:
    case 7:
      return Extended(scan::kHome, consumed);
    case 2:
      return Extended(scan::kInsert, consumed);
    case 3:
      return Extended(scan::kDelete, consumed);
    case 4:
    case 8:
      return Extended(scan::kEnd, consumed);
    case 5:
      return Extended(scan::kPageUp, consumed);
    case 6:
      return Extended(scan::kPageDown, consumed);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Extended(static_cast<uint8_t>(scan::kF1 + code - 11), consumed);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Extended(static_cast<uint8_t>(scan::kF1 + 5 + code - 17), consumed);
    default:
      return Dropped(consumed);
  }
}

// Keys whose final byte is shared by CSI and SS3 (arrows, Home, End, F1-F4).
bool LetterKey(unsigned char final_byte, uint8_t* scan_code) {
  switch (final_byte) {
    case 'A':
      *scan_code = scan::kUp;
      return true;
    case 'B':
      *scan_code = scan::kDown;
      return true;
    case 'C':
      *scan_code = scan::kRight;
      return true;
    case 'D':
      *scan_code = scan::kLeft;
      return true;
    case 'H':
      *scan_code = scan::kHome;
      return true;
    case 'F':
      *scan_code = scan::kEnd;
      return true;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      *scan_code = static_cast<uint8_t>(scan::kF1 + (final_byte - 'P'));
      return true;
    default:
      return false;
  }
}

// Legacy mouse report: CSI M and three bytes, each the value + 32.
DecodedInput DecodeLegacyMouse(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  constexpr size_t kLength = 6;
  if (bytes.size() < kLength) return Incomplete(decoder, bytes, at_timeout);
  const int field = At(bytes, 3) - 32;
  if (field < 0 || (field & 64) || (field & 128)) return Dropped(kLength);  // wheel, extra buttons
  ApplyButtons(decoder, field, false);
  return Mouse(decoder, At(bytes, 5) - 32, At(bytes, 4) - 32, kLength);
}

// An over-long sequence whose first `i` bytes are parameters: dropped whole, including whatever
// of it is still to come.
DecodedInput DropOverLong(InputDecoder& decoder, std::string_view bytes, size_t i) {
  if (i == bytes.size()) {
    decoder.skipping = true;
    return Dropped(i);
  }
  return Dropped(IsFinalByte(At(bytes, i)) ? i + 1 : i);
}

DecodedInput DecodeCsi(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  if (bytes.size() < 3) return Incomplete(decoder, bytes, at_timeout);
  if (At(bytes, 2) == '[') {  // Linux console function keys: CSI [ A .. E
    if (bytes.size() < 4) return Incomplete(decoder, bytes, at_timeout);
    const unsigned char letter = At(bytes, 3);
    if (letter >= 'A' && letter <= 'E')
      return Extended(static_cast<uint8_t>(scan::kF1 + letter - 'A'), 4);
    return Dropped(3);
  }
  if (At(bytes, 2) == 'M') return DecodeLegacyMouse(decoder, bytes, at_timeout);

  size_t i = 2;
  while (i < bytes.size() && IsParameterByte(At(bytes, i))) ++i;
  const size_t params_end = i;
  while (i < bytes.size() && IsIntermediateByte(At(bytes, i))) ++i;
  if (i >= kMaxSequenceLength) return DropOverLong(decoder, bytes, i);
  if (i == bytes.size()) return Incomplete(decoder, bytes, at_timeout);
  const unsigned char final_byte = At(bytes, i);
  if (!IsFinalByte(final_byte)) return Dropped(i);  // broken off: the odd byte is read anew
  const size_t consumed = i + 1;
  const std::string_view params = bytes.substr(2, params_end - 2);
  const bool has_intermediates = params_end != i;

  if (!params.empty() && params[0] == '<') {
    int numbers[3];
    if (has_intermediates || (final_byte != 'M' && final_byte != 'm') ||
        !ParseThreeNumbers(params.substr(1), numbers))
      return Dropped(consumed);
    if (numbers[0] & (64 | 128)) return Dropped(consumed);  // wheel and extra buttons
    ApplyButtons(decoder, numbers[0], final_byte == 'm');
    return Mouse(decoder, numbers[2], numbers[1], consumed);
  }
  // Private sequences (CSI ? ..., CSI > ...) and anything with intermediates are replies and
  // reports we never asked for.
  if (has_intermediates || (!params.empty() && params[0] >= '<')) return Dropped(consumed);
  uint8_t scan_code = 0;
  if (final_byte == '~') return TildeKey(FirstParameter(params), consumed);
  if (final_byte == 'Z') return Extended(scan::kShiftTab, consumed);
  if (LetterKey(final_byte, &scan_code)) return Extended(scan_code, consumed);
  return Dropped(consumed);
}

DecodedInput DecodeSs3(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  size_t i = 2;
  while (i < bytes.size() && IsParameterByte(At(bytes, i))) ++i;  // modifiers: ESC O 5 A
  if (i >= kMaxSequenceLength) return DropOverLong(decoder, bytes, i);
  if (i == bytes.size()) return Incomplete(decoder, bytes, at_timeout);
  const unsigned char final_byte = At(bytes, i);
  if (!IsFinalByte(final_byte)) return Dropped(i);
  uint8_t scan_code = 0;
  if (final_byte == 'M') return Key("\r", i + 1);  // keypad Enter in application mode
  if (LetterKey(final_byte, &scan_code)) return Extended(scan_code, i + 1);
  return Dropped(i + 1);
}

DecodedInput DecodeEscape(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  if (bytes.size() < 2) return Incomplete(decoder, bytes, at_timeout);
  if (bytes[1] == '[') return DecodeCsi(decoder, bytes, at_timeout);
  if (bytes[1] == 'O') return DecodeSs3(decoder, bytes, at_timeout);
  // Escape pressed on its own, then another key (or Alt+key): Escape now, the key next time.
  return Key("\x1b", 1);
}

DecodedInput DecodeUtf8Key(std::string_view bytes, bool at_timeout) {
  const unsigned char lead = At(bytes, 0);
  size_t length = 0;
  if ((lead & 0xE0) == 0xC0)
    length = 2;
  else if ((lead & 0xF0) == 0xE0)
    length = 3;
  else if ((lead & 0xF8) == 0xF0)
    length = 4;
  else
    return Dropped(1);  // a stray continuation byte or an impossible lead byte
  for (size_t i = 1; i < length && i < bytes.size(); ++i)
    if ((At(bytes, i) & 0xC0) != 0x80) return Dropped(1);  // cut short: the next byte is new
  if (bytes.size() < length) return at_timeout ? Dropped(bytes.size()) : NeedMore();
  uint32_t code_point = 0;
  if (DecodeUtf8(bytes, 0, &code_point) <= 0) return Dropped(length);  // overlong, surrogate
  const int code = Cp437FromCodePoint(code_point);
  if (code < 0) return Dropped(length);  // the PC cannot type it
  return Key(std::string(1, static_cast<char>(code)), length);
}

// The tail of an over-long sequence: parameter and intermediate bytes up to its final byte.
size_t SkipLongSequence(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  size_t i = 0;
  while (i < bytes.size() && (IsParameterByte(At(bytes, i)) || IsIntermediateByte(At(bytes, i))))
    ++i;
  if (i < bytes.size()) {
    if (IsFinalByte(At(bytes, i))) ++i;
    decoder.skipping = false;
  }
  if (at_timeout) decoder.skipping = false;
  return i;
}

}  // namespace

DecodedInput DecodeInput(InputDecoder& decoder, std::string_view bytes, bool at_timeout) {
  if (bytes.empty()) return NeedMore();
  if (decoder.skipping) {
    const size_t skipped = SkipLongSequence(decoder, bytes, at_timeout);
    if (skipped > 0) return Dropped(skipped);
  }
  const unsigned char b = At(bytes, 0);
  if (b == kEsc) return DecodeEscape(decoder, bytes, at_timeout);
  if (b == 0) return Dropped(1);
  if (b == 127 || b == 8) return Key("\b", 1);  // Backspace, whichever the terminal sends
  if (b < 0x80) return Key(std::string(1, static_cast<char>(b)), 1);
  return DecodeUtf8Key(bytes, at_timeout);
}

}  // namespace platform
