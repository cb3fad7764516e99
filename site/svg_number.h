#pragma once
// Numbers as the site's SVG charts write them: fixed decimals, a point, no exponent.
#include <string>

std::string SvgNumber(double value, int decimals = 1);
