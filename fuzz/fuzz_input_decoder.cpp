// The terminal input decoder over arbitrary byte streams split at arbitrary points: every byte
// ends in a key, a mouse report or is dropped; "need more" only ever waits for a sequence of
// bounded length, and once the input has stood idle nothing is left waiting.
//
// Input: the first byte seeds the split points, the rest is the byte stream.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/terminal/input_decoder.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

void CheckAnswer(const platform::DecodedInput& d, size_t available) {
  using platform::DecodedInput;
  Check(d.consumed <= available, "consumes no more than there is");
  if (d.kind == DecodedInput::kNeedMore) return;
  Check(d.consumed > 0, "every answer but need-more consumes");
  if (d.kind == DecodedInput::kKey) {
    Check(d.key.size() == 1 || (d.key.size() == 2 && d.key[0] == '\0'), "PC-model key");
    if (d.key.size() == 2) {
      const int scan = static_cast<unsigned char>(d.key[1]);
      Check(scan == 15 || (scan >= 59 && scan <= 68) || (scan >= 71 && scan <= 83),
            "a known scan code");
    }
  }
  if (d.kind == DecodedInput::kMouse) Check(d.row >= 1 && d.col >= 1, "mouse cell");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  uint32_t seed = data[0] * 2654435761u + 1;
  const std::string stream(reinterpret_cast<const char*>(data + 1), size - 1);

  platform::InputDecoder decoder;
  std::string pending;
  size_t fed = 0;
  while (fed < stream.size()) {
    seed = seed * 1103515245u + 12345u;
    const size_t chunk = 1 + (seed >> 16) % 8;
    pending += stream.substr(fed, chunk);
    fed += chunk;
    while (!pending.empty()) {
      const auto d = platform::DecodeInput(decoder, pending, false);
      CheckAnswer(d, pending.size());
      if (d.kind == platform::DecodedInput::kNeedMore) {
        Check(pending.size() <= platform::kMaxSequenceLength,
              "need-more waits for a short sequence");
        break;
      }
      pending.erase(0, d.consumed);
    }
  }
  // The input stands idle: everything left resolves at once.
  while (!pending.empty()) {
    const auto d = platform::DecodeInput(decoder, pending, true);
    CheckAnswer(d, pending.size());
    Check(d.kind != platform::DecodedInput::kNeedMore, "nothing waits once idle");
    pending.erase(0, d.consumed);
  }
  return 0;
}
