#pragma once
// A made site walked in the headless browser as a visitor walks it: pages opened from the disk,
// links found in the DOM the browser built, never page names worked out by the test.
#include <string>

namespace testbrowser {

// Opens the page at `path` (from the site's top, "index.html") of the site in folder `site` (an
// absolute path) and returns its DOM; a failure to render fails the test and gives "".
std::string OpenSitePage(const std::string& site, const std::string& path);

// The page (a path from the site's top) that the link showing `name` leads to from the page at
// `path`, by its href as `dom` holds it: the first <a href="…"><bdi>name</bdi></a>, as the site
// names persons and surnames. "" when the page has no such link.
std::string FollowNameLink(const std::string& path, const std::string& dom,
                           const std::string& name);

}  // namespace testbrowser
