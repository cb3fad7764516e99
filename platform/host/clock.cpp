/*
 * Reads the system clocks, with a test override for the time of day alone.
 */
#include "platform/host/clock.h"

#include <ctime>

namespace platform {
namespace {
double g_fixed_time_of_day = -1;
}

double SecondsSinceMidnight() {
  // Zero is a valid fixed time, midnight, so the unset value has to be negative.
  if (g_fixed_time_of_day >= 0) return g_fixed_time_of_day;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  // Cut, not rounded: 129999999 ns gives 12, hence .12.
  const long hundredths = now.tv_nsec / 10000000;
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0;
}

long long MonotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SetTimeOfDayForTest(double seconds) {
  g_fixed_time_of_day = seconds;
}

}  // namespace platform
