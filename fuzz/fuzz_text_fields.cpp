// The text helpers over arbitrary texts and widths: every result has its documented width, and
// only the documented fatal error can happen.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "export/export_line.h"
#include "platform/host/fatal.h"
#include "tools/text_fields.h"

namespace {

struct FatalExit {};
// Throwing unwinds out of the text helper and back into the target, so a fatal error ends the try
// block and not the process.
[[noreturn]] void ThrowFatal(const std::string&, const std::string&) {
  throw FatalExit{};
}

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool HasDoubleSpace(const std::string& s) {
  return s.find("  ") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::SetFatalHandler(ThrowFatal);
  if (size < 4) return 0;
  const int width = static_cast<int8_t>(data[0]);  // -128..127, negative ones included
  // The low byte comes first: bytes 0x01 and 0x80 make 0x8001, which the cast turns into -32767.
  const int16_t number = static_cast<int16_t>(data[1] | (data[2] << 8));
  const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
  // The first half is the text RemoveChars filters and the second half is its set of characters;
  // five bytes split into two and three.
  const size_t half = text.size() / 2;
  const std::string set = text.substr(half);

  bool fatal = false;
  try {
    const std::string c = CenterText(text, width);
    const std::string l = AlignLeft(text, width);
    const std::string r = AlignRight(text, width);
    Check(c.size() == static_cast<size_t>(width), "CenterText width");
    Check(l.size() == static_cast<size_t>(width), "AlignLeft width");
    Check(r.size() == static_cast<size_t>(width), "AlignRight width");
    // A negative width must have thrown before this point, since as a size_t it would be a huge
    // number that no result has.
    if (width <= 9) {
      const std::string z = ZeroPad(number, width);
      Check(number < 0 ? z.size() <= static_cast<size_t>(width)
                       : z.size() == static_cast<size_t>(width),
            "ZeroPad width");
    }
  } catch (const FatalExit&) {
    fatal = true;
  }
  // This fails both ways: when a valid width is fatal, and when a negative one goes through.
  Check(fatal == (width < 0), "fatal only for negative widths");

  // Each helper also rewrites its argument, so it gets its own copy, which must end up equal to
  // the result.
  std::string variable = text;
  const std::string collapsed = CollapseSpaces(variable);
  Check(collapsed == variable && !HasDoubleSpace(collapsed), "CollapseSpaces");
  std::string trimmed_variable = text;
  const std::string trimmed = CollapseAndTrim(trimmed_variable);
  Check(trimmed == trimmed_variable && !HasDoubleSpace(trimmed) && trimmed.size() <= text.size(),
        "CollapseAndTrim");
  const std::string removed = RemoveChars(text.substr(0, half), set);
  for (char ch : removed) Check(set.find(ch) == std::string::npos, "RemoveChars");
  // Unsigned arithmetic wraps where signed would overflow. Number 1 and width 2 give 65550; number
  // -1 and width 0 give -65536.
  const auto big = static_cast<int32_t>(static_cast<uint32_t>(number) * 65536u +
                                        static_cast<uint32_t>(width) * 7u);
  const std::string grouped = GroupThousands(big);
  Check(!grouped.empty() && grouped.front() != ' ' && grouped.find("-.") == std::string::npos,
        "GroupThousands");
  return 0;
}
