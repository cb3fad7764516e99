// NormalizeDate over arbitrary texts: the result always has the ten-character form, each part
// digits or question marks, a valid day for its month, and the caller's text is rewritten only
// by a month name.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/dates.h"

namespace {

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
  }
}

bool AllOf(const std::string& s, size_t from, size_t n, char lo, char hi) {
  for (size_t i = from; i < from + n; ++i)
    if (s[i] < lo || s[i] > hi) return false;
  return true;
}

bool Part(const std::string& s, size_t from, size_t n) {
  return AllOf(s, from, n, '0', '9') || AllOf(s, from, n, '?', '?');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string given(reinterpret_cast<const char*>(data), size);
  std::string date = given;
  const std::string result = NormalizeDate(date);
  Check(result.size() == 10 && result[2] == '/' && result[5] == '/', "the dd/mm/yyyy form");
  Check(Part(result, 0, 2) && Part(result, 3, 2) && Part(result, 6, 4), "digits or question marks");
  if (result[6] == '?')
    Check(result[0] == '?' && result[3] == '?', "no year blanks all three parts");
  if (result[3] == '?') Check(result[0] == '?', "no month blanks the day");
  if (result[0] != '?') {
    const int day = std::stoi(result.substr(0, 2));
    const int month = std::stoi(result.substr(3, 2));
    const int longest = month == 2                                                ? 29
                        : (month == 4 || month == 6 || month == 9 || month == 11) ? 30
                                                                                  : 31;
    Check(day >= 1 && day <= longest, "a day that the month has");
  }
  if (date != given) {
    // A month-name rewrite: "/" at characters 3 and 6, a two-digit month number between them.
    Check(date.size() >= 6 && date[2] == '/' && date[5] == '/' && AllOf(date, 3, 2, '0', '9'),
          "rewritten by a month name");
  }
  return 0;
}
