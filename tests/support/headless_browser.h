#pragma once
// A real browser for the site's end-to-end tests: Debian's chromium, headless, with a fresh
// empty profile for each page and nothing fetched from the network. Found as GEDCOM_CHROMIUM
// when that is set, else as "chromium" on PATH.
#include <string>

namespace testbrowser {

// The browser to run, or "" when there is none (the tests then skip).
std::string ChromiumPath();

struct Rendered {
  bool ok = false;
  std::string dom;    // the document as the browser built it, serialised (--dump-dom)
  std::string error;  // why not, when !ok (with the end of the browser's own messages)
};

// Opens `url` (file:// for the site) and returns the DOM after loading. The browser process
// group is ended if it takes more than timeout_ms.
Rendered DumpDom(const std::string& url, int timeout_ms = 60000);

// file:// URL of an absolute path, with the characters that a URL path cannot hold escaped.
std::string FileUrl(const std::string& path);

}  // namespace testbrowser
