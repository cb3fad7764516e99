#include "tools/dates.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/host/ascii.h"

namespace {

struct MonthName {
  const char* name;
  const char* number;
};

// Searched in this order. "Jui" is June, unless an "l" follows it (see MonthNumberAt). The
// accented rows are the usual French spellings in code page 437 ("\x82" is e acute, "\x96" u
// circumflex).
constexpr MonthName kMonthNames[] = {
    {"Jan", "01"},
    {"Feb", "02"},
    {"Fev", "02"},
    {"F\x82v", "02"},
    {"Mar", "03"},
    {"Avr", "04"},
    {"Apr", "04"},
    {"Mai", "05"},
    {"May", "05"},
    {"Jun", "06"},
    {"Jui", "06"},
    {"Jul", "07"},
    {"Aou", "08"},
    {"Ao\x96", "08"},
    {"Aug", "08"},
    {"Sep", "09"},
    {"Oct", "10"},
    {"Nov", "11"},
    {"Dec", "12"},
    {"D\x82"
     "c",
     "12"},
};

constexpr int16_t kLongestDay[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Eight characters of "0" groups in front of the digits, so that a missing part reads as 0.
constexpr char kZeroPrefix[] = "0 0 0 0 ";

// ASCII letters and the capital E acute ("\x90") to lower case; every other byte as it is.
char FoldCase(char ch) {
  if (ch >= 'A' && ch <= 'Z') return static_cast<char>(ch - 'A' + 'a');
  if (ch == '\x90') return '\x82';
  return ch;
}

// Three characters of `text` from `pos` (0-based) equal `name`, in any case: dates written as
// "12 JAN 1850" are as common as "12 Jan 1850".
bool NameAt(const std::string& text, size_t pos, const char* name) {
  if (text.size() < pos + 3) return false;
  for (size_t i = 0; i < 3; ++i)
    if (FoldCase(text[pos + i]) != FoldCase(name[i])) return false;
  return true;
}

// The month number when the row's name stands at `pos`, else nullptr. "Jui" followed by an
// "l" is July ("juillet", "juil."): read as June it would move the date by a month.
const char* MonthNumberAt(const std::string& text, size_t pos, const MonthName& m) {
  if (!NameAt(text, pos, m.name)) return nullptr;
  if (std::string_view(m.name) == "Jui" && pos + 3 < text.size() && FoldCase(text[pos + 3]) == 'l')
    return "07";
  return m.number;
}

void RewriteMonthName(std::string& date) {
  for (const MonthName& m : kMonthNames) {
    if (const char* number = MonthNumberAt(date, 3, m)) {
      date = date.substr(0, 2) + "/" + number + "/" + date.substr(6);
      return;  // characters 3 and 6 are now "/": no later name can match
    }
    if (const char* number = MonthNumberAt(date, 2, m)) {
      date = "0" + date.substr(0, 1) + "/" + number + "/" + date.substr(5);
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
