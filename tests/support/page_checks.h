#pragma once
// What every page of the site must be, checked in the browser on the page as it was built: one
// h1, headings in order, the landmarks (header, nav, main, footer), every image with a text and
// shown, every SVG with a title, every input with a label, no inline script, no handler in the
// markup, no inline style, no javascript: URL, every link, script, image and form leading to a
// file of the site (and a link within the page to an element of it), and nothing loaded from
// anywhere else.
#include <string>
#include <vector>

#include "tests/support/browser_session.h"

namespace testbrowser {

// The problems of the page the session has open; `site_url` is the URL of the site's folder
// ("file:///.../site/" or "http://127.0.0.1:PORT/") and `site_folder` where it lies on the
// disk, to find the files that links lead to.
std::vector<std::string> PageProblems(BrowserSession& browser, const std::string& site_url,
                                      const std::string& site_folder);

}  // namespace testbrowser
