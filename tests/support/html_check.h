#pragma once
// A strict reader of the pages the site builder writes, for tests and the fuzz target: every "<"
// must open or close an element the site uses, with quoted attributes; elements must nest and
// close; text holds only well-formed character references. It also gathers every href and id,
// and resolves the links of a whole site (href, src, a form's action) to its files and anchors.
// Header-only, so that the fuzz build (which has no test library) can use it.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testhtml {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
};

struct Parsed {
  std::vector<std::string> problems;  // empty for a good page
  std::vector<Element> elements;      // every start tag, in order
  std::string text;                   // the text between the tags, references as written
};

inline bool KnownElement(const std::string& name) {
  static const std::set<std::string> kNames = {
      "html",  "head",    "meta",  "title",      "link",    "body",   "a",      "header",
      "nav",   "ul",      "ol",    "li",         "main",    "footer", "h1",     "h2",
      "h3",    "h4",      "p",     "section",    "article", "dl",     "dt",     "dd",
      "span",  "bdi",     "cite",  "blockquote", "div",     "br",     "style",  "strong",
      "em",    "form",    "label", "input",      "button",  "script", "figure", "img",
      "table", "caption", "thead", "tbody",      "tr",      "th",     "td",     "figcaption",
      "svg",   "g",       "path",  "text",       "rect",    "line"};
  return kNames.count(name) != 0;
}

inline bool VoidElement(const std::string& name) {
  return name == "meta" || name == "link" || name == "br" || name == "input" || name == "img";
}

inline bool NameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

// Checks "&...;" at text[pos]: a named reference of letters or a numeric one.
inline bool GoodReference(const std::string& text, size_t pos) {
  size_t i = pos + 1;
  if (i < text.size() && text[i] == '#') {
    ++i;
    const size_t digits = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i > digits && i < text.size() && text[i] == ';';
  }
  const size_t letters = i;
  while (i < text.size() &&
         ((text[i] >= 'a' && text[i] <= 'z') || (text[i] >= 'A' && text[i] <= 'Z')))
    ++i;
  return i > letters && i < text.size() && text[i] == ';';
}

inline Parsed ParsePage(const std::string& html) {
  Parsed out;
  std::vector<std::string> open;
  size_t pos = 0;
  const auto problem = [&](const std::string& what) {
    if (out.problems.size() < 20) out.problems.push_back(what + " at byte " + std::to_string(pos));
  };
  if (html.rfind("<!DOCTYPE html>\n", 0) == 0) pos = 16;
  while (pos < html.size()) {
    const char c = html[pos];
    if (c == '&') {
      if (!GoodReference(html, pos)) problem("a bare &");
      out.text.push_back(c);
      ++pos;
      continue;
    }
    if (c == '>') problem("a bare >");
    if (c == '\0') problem("a zero byte");
    if (c != '<') {
      out.text.push_back(c);
      ++pos;
      continue;
    }
    const size_t start = pos;
    ++pos;
    const bool closing = pos < html.size() && html[pos] == '/';
    if (closing) ++pos;
    std::string name;
    while (pos < html.size() && NameChar(html[pos])) name.push_back(html[pos++]);
    if (!KnownElement(name)) {
      problem("a \"<\" that opens no element of the site (" + html.substr(start, 12) + ")");
      pos = start + 1;
      continue;
    }
    Element element{name, {}};
    while (pos < html.size() && html[pos] == ' ') {
      ++pos;
      std::string attribute;
      // SVG's attributes have capitals (viewBox).
      while (pos < html.size() && (NameChar(html[pos]) || (html[pos] >= 'A' && html[pos] <= 'Z')))
        attribute.push_back(html[pos++]);
      if (attribute.empty()) {
        problem("a space in a tag");
        break;
      }
      std::string value;
      if (pos < html.size() && html[pos] == '=') {
        if (pos + 1 >= html.size() || html[pos + 1] != '"') {
          problem("an unquoted attribute");
          break;
        }
        pos += 2;
        while (pos < html.size() && html[pos] != '"') {
          if (html[pos] == '<' || html[pos] == '>') problem("markup inside an attribute");
          if (html[pos] == '&' && !GoodReference(html, pos)) problem("a bare & in an attribute");
          value.push_back(html[pos++]);
        }
        ++pos;
      }
      if (!element.attributes.emplace(attribute, value).second) problem("an attribute twice");
    }
    if (pos >= html.size() || html[pos] != '>') {
      problem("a tag that does not end");
      break;
    }
    ++pos;
    if (closing) {
      if (open.empty() || open.back() != name)
        problem("</" + name + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">"));
      else
        open.pop_back();
    } else {
      if (!VoidElement(name)) open.push_back(name);
      out.elements.push_back(element);
    }
  }
  if (!open.empty()) problem("<" + open.back() + "> never closed");
  return out;
}

// The site's path that `href` on the page at `page` (a path from the site's top) leads to, with
// its "#anchor"; "" for a link that leaves the site (a scheme, an absolute path, too many "..").
inline std::string Resolve(const std::string& page, const std::string& href) {
  if (href.empty() || href[0] == '/' || href.find(':') != std::string::npos) return "";
  if (href[0] == '#') return page + href;
  std::vector<std::string> parts;
  for (size_t start = 0, slash; (slash = page.find('/', start)) != std::string::npos;
       start = slash + 1)
    parts.push_back(page.substr(start, slash - start));
  const size_t hash = href.find('#');
  const std::string path = href.substr(0, hash),
                    anchor = hash == std::string::npos ? "" : href.substr(hash);
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (slash == std::string::npos) {
      std::string joined;
      for (const std::string& p : parts) joined += p + "/";
      return joined + part + anchor;
    }
    if (part == "..") {
      if (parts.empty()) return "";
      parts.pop_back();
    } else if (part != "." && !part.empty()) {
      parts.push_back(part);
    }
    start = slash + 1;
  }
}

// Every problem of a whole site (page path -> bytes): pages that do not parse, and links that
// lead to no file or to no element of that id.
inline std::vector<std::string> SiteProblems(const std::map<std::string, std::string>& files,
                                             long* links = nullptr) {
  std::vector<std::string> problems;
  std::map<std::string, std::set<std::string>> ids;
  std::map<std::string, Parsed> pages;
  for (const auto& [path, bytes] : files) {
    if (path.size() < 5 || path.substr(path.size() - 5) != ".html") continue;
    Parsed parsed = ParsePage(bytes);
    for (const std::string& p : parsed.problems) problems.push_back(path + ": " + p);
    for (const Element& e : parsed.elements)
      if (const auto id = e.attributes.find("id"); id != e.attributes.end())
        if (!ids[path].insert(id->second).second)
          problems.push_back(path + ": id " + id->second + " twice");
    pages.emplace(path, std::move(parsed));
  }
  long count = 0;
  for (const auto& [path, parsed] : pages)
    for (const Element& e : parsed.elements)
      for (const char* name : {"href", "src", "action"}) {
        const auto href = e.attributes.find(name);
        if (href == e.attributes.end()) continue;
        ++count;
        const std::string target = Resolve(path, href->second);
        const size_t hash = target.find('#');
        const std::string file = target.substr(0, hash);
        if (target.empty() || files.count(file) == 0) {
          problems.push_back(path + ": " + href->second + " leads to no file of the site");
        } else if (hash != std::string::npos && ids[file].count(target.substr(hash + 1)) == 0) {
          problems.push_back(path + ": " + href->second + " leads to no anchor");
        }
      }
  if (links != nullptr) *links = count;
  return problems;
}

}  // namespace testhtml
