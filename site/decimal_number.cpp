/*
 * Does written arithmetic on digit strings, from the last digit to the first, with one spare place
 * in front for a final carry. Inputs must hold digits alone, as no character is checked.
 */
#include "site/decimal_number.h"

#include <cmath>

std::string DoubledPlus(const std::string& n, int plus_one) {
  std::string out(n.size() + 1, '0');
  int carry = plus_one;
  for (size_t i = n.size(); i-- > 0;) {
    // "57" with plus_one 1: 7 gives 15, so 5 carry 1; 5 gives 11, so 1 carry 1; the result is
    // "115". The carry never exceeds 1, as 9 * 2 + 1 = 19.
    const int d = (n[i] - '0') * 2 + carry;
    out[i + 1] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  out[0] = static_cast<char>('0' + carry);
  // Without a last carry the spare place is dropped, which keeps the number free of a leading
  // zero.
  return carry == 0 ? out.substr(1) : out;
}

std::string DecimalSum(const std::string& a, const std::string& b) {
  const std::string& longer = a.size() >= b.size() ? a : b;
  const std::string& shorter = a.size() >= b.size() ? b : a;
  std::string out(longer.size() + 1, '0');
  int carry = 0;
  for (size_t k = 0; k < longer.size(); ++k) {
    // k counts from the right, so the two numbers line up on their units: "95" + "7" gives "102".
    const size_t i = longer.size() - 1 - k;
    int d = longer[i] - '0' + carry;
    if (k < shorter.size()) d += shorter[shorter.size() - 1 - k] - '0';
    out[i + 1] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  out[0] = static_cast<char>('0' + carry);
  return carry == 0 ? out.substr(1) : out;
}

long PerMilleOfPowerOfTwo(const std::string& n, int exponent) {
  if (n.empty() || n == "0") return 0;
  if (exponent < 64 && n.size() <= 20) {
    // Exact: a long double holds 64 bits of mantissa.
    long double value = 0;
    for (char c : n) value = value * 10 + (c - '0');
    // For n = 3 and exponent 3 this is 3000 / 8 = 375.
    return static_cast<long>(std::roundl(value * 1000 / std::ldexp(1.0L, exponent)));
  }
  // By logarithms: three figures are all a percentage shows.
  const size_t lead = n.size() < 18 ? n.size() : 18;
  double mantissa = 0;
  for (size_t i = 0; i < lead; ++i) mantissa = mantissa * 10 + (n[i] - '0');
  const double log10_n = std::log10(mantissa) + static_cast<double>(n.size() - lead);
  // The + 3 turns the ratio into thousandths: half of the power gives -0.301 + 3 = 2.699, and
  // 10^2.699 is 500.
  const double log10_ratio = log10_n - exponent * std::log10(2.0) + 3;
  // Below a tenth of a thousandth the rounded result is 0 anyway.
  return log10_ratio < -1 ? 0 : std::lround(std::pow(10.0, log10_ratio));
}
