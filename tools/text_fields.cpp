/*
 * Builds fields by plain byte operations, without shared state. The functions that take a width
 * pass it through CheckWidth before using it as a size, where a negative value would become a huge
 * length. NumberText supplies the digits for ZeroPad and GroupThousands, which each get rid of its
 * leading space.
 */
#include "tools/text_fields.h"

#include <algorithm>

#include "platform/host/fatal.h"

namespace {

void CheckWidth(int width, const char* routine) {
  if (width < 0)
    platform::Fatal("Illegal function call",
                    std::string(routine) + ": width " + std::to_string(width) + " is negative");
}

}  // namespace

std::string NumberText(long long number) {
  return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

std::string TrimTrailingSpaces(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string CenterText(const std::string& text, int width) {
  CheckWidth(width, "CenterText");
  // The cut comes before the trim, so spaces left at the end by the cut do not count in the
  // centring.
  const std::string t = TrimTrailingSpaces(text.substr(0, static_cast<size_t>(width)));
  // An odd remainder puts the extra space behind: "ABC" in 6 columns gets 1 space in front and 2
  // after.
  const size_t pad = (static_cast<size_t>(width) - t.size()) / 2;
  std::string result(pad, ' ');
  result += t;
  result.resize(static_cast<size_t>(width), ' ');
  return result;
}

std::string CollapseSpaces(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Leading and trailing runs also keep one space.
    if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
    out.push_back(ch);
  }
  text = out;
  return out;
}

std::string RemoveChars(const std::string& text, const std::string& set) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (set.find(ch) == std::string::npos) out.push_back(ch);
  return out;
}

std::string AlignLeft(const std::string& text, int width) {
  CheckWidth(width, "AlignLeft");
  const size_t first = text.find_first_not_of(' ');
  std::string result = first == std::string::npos ? "" : text.substr(first, width);
  result.resize(static_cast<size_t>(width), ' ');
  return result;
}

std::string AlignRight(const std::string& text, int width) {
  CheckWidth(width, "AlignRight");
  const std::string t = TrimTrailingSpaces(text);
  // Returning here also keeps the unsigned difference below from wrapping around.
  if (t.size() > static_cast<size_t>(width)) return t.substr(0, width);
  return std::string(width - t.size(), ' ') + t;
}

std::string ZeroPad(int16_t number, int width) {
  CheckWidth(width, "ZeroPad");
  // 10^9 is the largest power of ten that an int32_t holds.
  if (width > 9)
    platform::Fatal("Overflow", "ZeroPad: 10 to the power " + std::to_string(width) +
                                    " does not fit in 32 bits");
  int32_t p = 10;
  for (int i = 2; i <= width; ++i) p *= 10;
  // The added power supplies the zeros: 42 with width 5 gives " 100042", whose last 5 characters
  // are "00042".
  const std::string digits = NumberText(static_cast<long long>(number) + p);
  // The last width characters, or all of them when the text is shorter (a negative number far
  // below zero leaves fewer digits than the width).
  const size_t keep = std::min(digits.size(), static_cast<size_t>(width));
  return digits.substr(digits.size() - keep);
}

std::string GroupThousands(int32_t number) {
  std::string digits = NumberText(number);
  // The sign's space must not count as a digit's place when the length is padded to a multiple of
  // 3.
  if (digits[0] == ' ') digits.erase(0, 1);
  while (digits.size() % 3 != 0) digits.insert(0, 1, ' ');
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    out.push_back(digits[i]);
    // A separator straight after the minus sign ("-.123") would be no number at all.
    const bool after_sign = digits[i] == '-';
    // Since the length is a multiple of 3, every third position ends a group: "  -123456" becomes
    // "  -123.456", with no separator after the sign.
    if ((i + 1) % 3 == 0 && i + 1 < digits.size() && !after_sign) out.push_back('.');
  }
  const size_t first = out.find_first_not_of(' ');
  return out.substr(first);
}
