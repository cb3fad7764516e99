/*
 * Scales a position to bar cells in whole numbers, without floating point.
 */
#include "tools/progress_bar.h"

int ProgressBarLength(long i, long n) {
  if (n <= 0) return 0;
  const long long scaled = static_cast<long long>(i) * kProgressBarWidth;
  long long q = scaled / n;
  const long long twice_rest = 2 * (scaled % n);
  // 3 of 8: 204 / 8 is 25 rest 4, an exact half on an odd 25, so 26.
  if (twice_rest > n || (twice_rest == n && q % 2 == 1)) ++q;
  return static_cast<int>(q);
}
