#pragma once
// What a regular expression's first group matches, everywhere in a page (hrefs, ids, texts).
#include <regex>
#include <string>
#include <vector>

namespace testsite {

inline std::vector<std::string> Matches(const std::string& html, const std::string& pattern) {
  std::vector<std::string> found;
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back((*it)[1]);
  return found;
}

}  // namespace testsite
