/*
 * Formats through snprintf, which keeps trailing zeros: 3 with one decimal gives "3.0".
 */
#include "site/svg_number.h"

#include <cstdio>

std::string SvgNumber(double value, int decimals) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}
