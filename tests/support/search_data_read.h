#pragma once
// Reads back the site's search data (recherche-donnees.js: a comment line, then
// "window.gedcomRecherche = " and a JSON array of [folded names, shown name, years, page]), for
// tests and the fuzz target. Header-only.
#include <string>
#include <vector>

#include "tests/support/json_value.h"

namespace testsearch {

struct Entry {
  std::string folded, name, years, page;
};

// False when the file is not of that form.
inline bool ReadSearchData(const std::string& js, std::vector<Entry>* entries) {
  const std::string start = "\nwindow.gedcomRecherche = ";
  const size_t at = js.find(start);
  if (js.rfind("// ", 0) != 0 || at == std::string::npos || js.find('\n') != at) return false;
  const size_t from = at + start.size();
  if (js.size() < from + 2 || js.substr(js.size() - 2) != ";\n") return false;
  testjson::Value array;
  if (!testjson::Parse(js.substr(from, js.size() - 2 - from), &array) ||
      array.kind != testjson::Value::Kind::kArray)
    return false;
  for (const testjson::Value& item : array.items) {
    if (item.items.size() != 4) return false;
    for (const testjson::Value& field : item.items)
      if (!field.IsString()) return false;
    entries->push_back(
        Entry{item.items[0].text, item.items[1].text, item.items[2].text, item.items[3].text});
  }
  return true;
}

}  // namespace testsearch
