#pragma once
// The progress bar of the suite's progress windows: 68 cells for the whole job.

constexpr int kProgressBarWidth = 68;

// Bar length for item i of n: i * 68 / n rounded to the nearest integer, an exact half to the
// even neighbour, computed exactly. 0 when n is 0 or less.
int ProgressBarLength(long i, long n);
