/*
 * Applies the header's single-character case folding to whole strings, byte by byte.
 */
#include "platform/host/ascii.h"

namespace platform {

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  // A char argument selects the header's constexpr overload, so this does not recurse.
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Equal lengths keep b[i] in range below.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

}  // namespace platform
