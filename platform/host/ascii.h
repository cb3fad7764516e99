#pragma once
// ASCII letter case, the only case the system folds: DOS names, drive letters, typed file
// specifications. Other bytes, the accented letters of code page 437 included, stay as they are.
#include <string>
#include <string_view>

namespace platform {

constexpr char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string UpperAscii(std::string_view text);
std::string LowerAscii(std::string_view text);
// True when a and b differ in ASCII letter case at most.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace platform
