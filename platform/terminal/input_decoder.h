#pragma once
// Decodes the bytes a terminal sends into PC-model keys and mouse reports. Pure: the caller owns
// the byte buffer, the clock and the idle timeout that tells a lone Escape from the start of a
// sequence.
//
// Sequences understood (https://invisible-island.net/xterm/ctlseqs/ctlseqs.html):
//   CSI A/B/C/D/H/F (with or without parameters such as 1;5), SS3 A/B/C/D/H/F/P/Q/R/S,
//   CSI n ~ (1/7 Home, 2 Insert, 3 Delete, 4/8 End, 5/6 Page Up/Down, 11-15 and 17-21 F1-F10),
//   CSI Z (Shift+Tab), CSI P/Q/R/S (modified F1-F4), CSI [ A..E (Linux console F1-F5),
//   CSI < b ; x ; y M/m (SGR mouse) and CSI M b x y (legacy mouse, for terminals without SGR).
// Every other CSI or SS3 sequence is consumed and dropped.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Decoder state that lives between calls: the mouse buttons held, and whether the rest of an
// over-long sequence is still being thrown away.
struct InputDecoder {
  bool left = false, right = false;
  bool skipping = false;
};

struct DecodedInput {
  enum Kind {
    kNeedMore,  // the bytes start a sequence that is not complete yet; nothing consumed
    kKey,       // key holds a PC-model key: one character, or "\0" + scan code
    kMouse,     // row/col: terminal cell (1-based); left/right: buttons held after the report
    kDropped,   // consumed bytes that mean nothing to us
  };
  Kind kind = kNeedMore;
  size_t consumed = 0;
  std::string key;
  int row = 0, col = 0;
  bool left = false, right = false;
};

// Longest escape sequence accepted; longer ones are dropped whole.
constexpr size_t kMaxSequenceLength = 32;

// Decodes the input at the start of `bytes` (not empty). With at_timeout (the bytes have stood
// unchanged for the idle timeout) the answer is never kNeedMore: an incomplete escape sequence
// becomes Escape with all of its bytes consumed, an incomplete UTF-8 character is dropped.
// Otherwise consumed > 0 for every answer except kNeedMore.
DecodedInput DecodeInput(InputDecoder& decoder, std::string_view bytes, bool at_timeout);

}  // namespace platform
