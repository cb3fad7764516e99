#pragma once
// Whole numbers of any size written in decimal digits, for the numbers of an ascendance: a Sosa
// number doubles at each generation, so beyond 63 generations it no longer fits 64 bits. Only
// what the ascendance needs. Numbers are written without leading zeros ("0" for zero).
#include <string>

// 2n + plus_one (0 or 1): the number of the father (2n) or of the mother (2n + 1) of n.
std::string DoubledPlus(const std::string& n, int plus_one);

// a + b.
std::string DecimalSum(const std::string& a, const std::string& b);

// How many thousandths of 2^exponent n is, rounded to the nearest (n at most 2^exponent).
long PerMilleOfPowerOfTwo(const std::string& n, int exponent);
