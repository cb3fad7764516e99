#pragma once
// Time services.
namespace platform {

// Time of day in seconds since local midnight, with hundredths.
double SecondsSinceMidnight();
// Monotonic milliseconds, for pacing.
long long MonotonicMs();
// Tests set a fixed time of day (negative puts back the real clock).
void SetTimeOfDayForTest(double seconds);

}  // namespace platform
