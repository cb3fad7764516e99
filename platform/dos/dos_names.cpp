#include "platform/dos/dos_names.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>

#include "platform/host/ascii.h"
#include "platform/host/cp437.h"

namespace platform {
namespace {

constexpr size_t kBaseLength = 8;
constexpr size_t kExtensionLength = 3;

// Characters a DOS file name may hold: letters, digits, a few punctuation marks and every
// code of the upper half of the code page.
bool IsDosNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u >= 128) return true;
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(c) != std::string_view::npos;
}

bool AllDosNameChars(std::string_view s) {
  return std::all_of(s.begin(), s.end(), IsDosNameChar);
}

// The host name in code page 437, ASCII upper-cased; *lossy is set when some character had to
// be replaced (no code page 437 form, or bytes that are not UTF-8).
std::string UpperCp437(std::string_view host_name, bool* lossy) {
  std::string out;
  out.reserve(host_name.size());
  size_t pos = 0;
  while (pos < host_name.size()) {
    uint32_t cp = 0;
    const int n = DecodeUtf8(host_name, pos, &cp);
    if (n <= 0) {
      out.push_back('_');
      *lossy = true;
      ++pos;
      continue;
    }
    pos += static_cast<size_t>(n);
    const int code = Cp437FromCodePoint(cp);
    if (code < 0) {
      out.push_back('_');
      *lossy = true;
    } else {
      out.push_back(UpperAscii(static_cast<char>(code)));
    }
  }
  return out;
}

std::string ReplaceForbidden(std::string s) {
  for (char& c : s)
    if (!IsDosNameChar(c)) c = '_';
  return s;
}

}  // namespace

ShortName ShortNameOf(std::string_view host_name) {
  bool lossy = false;
  const std::string name = UpperCp437(host_name, &lossy);

  const size_t dot = name.find('.');
  const bool one_dot = dot != std::string::npos && name.find('.', dot + 1) == std::string::npos;
  if (!lossy) {
    if (dot == std::string::npos && !name.empty() && name.size() <= kBaseLength &&
        AllDosNameChars(name))
      return ShortName{name, "", false};
    if (one_dot && dot >= 1 && dot <= kBaseLength && name.size() - dot - 1 >= 1 &&
        name.size() - dot - 1 <= kExtensionLength) {
      const std::string base = name.substr(0, dot), extension = name.substr(dot + 1);
      if (AllDosNameChars(base) && AllDosNameChars(extension))
        return ShortName{base, extension, false};
    }
  }

  std::string s;
  for (char c : name)
    if (c != ' ') s.push_back(c);
  const size_t first = s.find_first_not_of('.');
  s.erase(0, first == std::string::npos ? s.size() : first);
  std::string base = s, extension;
  const size_t last_dot = s.rfind('.');
  if (last_dot != std::string::npos) {
    extension = s.substr(last_dot + 1);
    base.clear();
    for (char c : s.substr(0, last_dot))
      if (c != '.') base.push_back(c);
  }
  return ShortName{ReplaceForbidden(base), ReplaceForbidden(extension), true};
}

std::string JoinShortName(std::string_view base, std::string_view extension) {
  std::string out(base);
  if (!extension.empty()) {
    out.push_back('.');
    out.append(extension);
  }
  return out;
}

std::string AliasName(const ShortName& name, int n) {
  const std::string number = "~" + std::to_string(n);
  const size_t keep = number.size() >= kBaseLength ? 0 : kBaseLength - number.size();
  return JoinShortName(name.base.substr(0, keep) + number,
                       std::string_view(name.extension).substr(0, kExtensionLength));
}

std::vector<std::string> AssignViewNames(const std::vector<std::string>& host_names) {
  std::vector<size_t> order(host_names.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });

  std::vector<ShortName> parts(host_names.size());
  std::vector<std::string> result(host_names.size());
  std::set<std::string> taken;
  // Valid names first, so that an alias never takes the name of a file that has it already.
  for (size_t i : order) {
    parts[i] = ShortNameOf(host_names[i]);
    if (parts[i].needs_alias) continue;
    std::string plain = JoinShortName(parts[i].base, parts[i].extension);
    if (taken.insert(plain).second)
      result[i] = std::move(plain);
    else
      parts[i].needs_alias = true;  // same name after upper-casing as an earlier one
  }
  // Every alias of a name depends only on its first 6 base and 3 extension characters; names
  // that share them try the same aliases, so each can go on where the previous one stopped
  // (a directory of many similar long names would otherwise take quadratic time).
  std::map<std::string, int> next_number;
  for (size_t i : order) {
    if (!parts[i].needs_alias) continue;
    const std::string key = parts[i].base.substr(0, kBaseLength - 2) + "." +
                            parts[i].extension.substr(0, kExtensionLength);
    int& n = next_number.emplace(key, 1).first->second;
    for (;; ++n) {
      std::string alias = AliasName(parts[i], n);
      if (taken.insert(alias).second) {
        result[i] = std::move(alias);
        ++n;
        break;
      }
    }
  }
  return result;
}

std::string FcbForm(std::string_view s) {
  std::string out(kBaseLength + kExtensionLength, ' ');
  if (s == "." || s == "..") {
    out.replace(0, s.size(), s);
    return out;
  }
  size_t i = 0, pos = 0;
  for (; i < s.size() && s[i] != '.'; ++i) {
    if (s[i] == '*') {
      for (; pos < kBaseLength; ++pos) out[pos] = '?';
    } else if (pos < kBaseLength) {
      out[pos++] = UpperAscii(s[i]);
    }
  }
  if (i < s.size()) {
    pos = kBaseLength;
    for (++i; i < s.size() && s[i] != '.'; ++i) {
      if (s[i] == '*') {
        for (; pos < out.size(); ++pos) out[pos] = '?';
      } else if (pos < out.size()) {
        out[pos++] = UpperAscii(s[i]);
      }
    }
  }
  return out;
}

bool FcbMatches(std::string_view pattern11, std::string_view name11) {
  if (pattern11.size() != name11.size()) return false;
  for (size_t i = 0; i < pattern11.size(); ++i)
    if (pattern11[i] != '?' && pattern11[i] != name11[i]) return false;
  return true;
}

bool HasWildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace platform
