#include "tools/dates.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ascii.h"

namespace {

struct MonthName {
  const char* name;
  const char* number;
};

// Searched in this order. "Jui" is June.
constexpr MonthName kMonthNames[] = {
    {"Jan", "01"}, {"Feb", "02"}, {"Fev", "02"}, {"Mar", "03"}, {"Avr", "04"}, {"Apr", "04"},
    {"Mai", "05"}, {"May", "05"}, {"Jun", "06"}, {"Jui", "06"}, {"Jul", "07"}, {"Aou", "08"},
    {"Aug", "08"}, {"Sep", "09"}, {"Oct", "10"}, {"Nov", "11"}, {"Dec", "12"},
};

constexpr int16_t kLongestDay[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Eight characters of "0" groups in front of the digits, so that a missing part reads as 0.
constexpr char kZeroPrefix[] = "0 0 0 0 ";

// Three characters of `text` from `pos` (0-based) equal `name`, ASCII letters in any case:
// dates written as "12 JAN 1850" are as common as "12 Jan 1850".
bool NameAt(const std::string& text, size_t pos, const char* name) {
  if (text.size() < pos + 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (platform::LowerAscii(text[pos + i]) != platform::LowerAscii(name[i])) return false;
  return true;
}

void RewriteMonthName(std::string& date) {
  for (const MonthName& m : kMonthNames) {
    if (NameAt(date, 3, m.name)) {
      date = date.substr(0, 2) + "/" + m.number + "/" + date.substr(6);
      return;  // characters 3 and 6 are now "/": no later name can match
    }
    if (NameAt(date, 2, m.name)) {
      date = "0" + date.substr(0, 1) + "/" + m.number + "/" + date.substr(5);
      return;
    }
  }
}

bool IsDigit(char ch) {
  return ch >= '0' && ch <= '9';
}

int16_t ReadNumber(const std::string& digits) {
  int16_t value = 0;
  for (char ch : digits) value = static_cast<int16_t>(value * 10 + (ch - '0'));
  return value;
}

void WriteTwoDigits(std::string& out, size_t pos, int16_t value) {
  out[pos] = static_cast<char>('0' + value / 10 % 10);
  out[pos + 1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string NormalizeDate(std::string& date) {
  RewriteMonthName(date);

  // Every non-digit becomes a space; digits keep their places behind the prefix.
  std::string work = kZeroPrefix;
  for (char ch : date) work.push_back(IsDigit(ch) ? ch : ' ');

  // Number groups from the right: year, month, day, each cut from its left end.
  const size_t cut[3] = {4, 2, 2};
  std::vector<std::string> groups;
  size_t end = work.size();
  while (groups.size() < 3 && end > 0) {
    while (end > 0 && work[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && work[start - 1] != ' ') --start;
    groups.push_back(work.substr(start, std::min(end - start, cut[groups.size()])));
    end = start;
  }

  const int16_t year = ReadNumber(groups[0]);
  int16_t month = 0, day = 0;
  if (year >= 1) {
    month = ReadNumber(groups[1]);
    day = ReadNumber(groups[2]);
  }
  if (month < 1 || month > 12) {
    month = 0;
    day = 0;
  } else if (day > kLongestDay[month]) {
    day = 0;
  }
  if (day < 1) day = 0;

  std::string out = "\?\?/\?\?/\?\?\?\?";
  if (day != 0) WriteTwoDigits(out, 0, day);
  if (month != 0) WriteTwoDigits(out, 3, month);
  if (year != 0) {
    WriteTwoDigits(out, 6, static_cast<int16_t>(year / 100));
    WriteTwoDigits(out, 8, static_cast<int16_t>(year % 100));
  }
  return out;
}
