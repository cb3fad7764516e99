/*
 * Checks an open page in two halves. A script evaluated in the page looks at what only the browser
 * knows (the document, its images, the resources it loaded) and sends back a JSON object with
 * finished problem texts and a list of absolute URLs. PageProblems then takes each URL to the
 * disk, which the script cannot see, and adds a problem when it leaves the site or names no file.
 * Loaded resources travel in the same list as links, so one loop judges both.
 */
#include "tests/support/page_checks.h"

#include <filesystem>

namespace testbrowser {
namespace {

// Runs in the page; answers {problems: [...], urls: [...]}.
const char kChecks[] = R"js((() => {
  const problems = [];
  const h1 = document.querySelectorAll('h1').length;
  if (h1 !== 1) problems.push(h1 + ' h1');
  let last = 0;
  for (const h of document.querySelectorAll('h1, h2, h3, h4, h5, h6')) {
    const level = Number(h.tagName[1]);
    if (level > last + 1)
      problems.push(h.tagName + ' after h' + last + ': ' + h.textContent.slice(0, 40));
    last = level;
  }
  for (const tag of ['header', 'nav', 'main', 'footer'])
    if (!document.querySelector(tag)) problems.push('no ' + tag);
  if (document.querySelectorAll('main').length !== 1) problems.push('main twice');
  for (const img of document.images) {
    if (!img.getAttribute('alt') || !img.alt.trim()) problems.push('no alt: ' + img.src);
    if (!img.complete || img.naturalWidth === 0) problems.push('not shown: ' + img.src);
  }
  for (const s of document.scripts) if (!s.src) problems.push('inline script');
  for (const el of document.querySelectorAll('*'))
    for (const a of el.attributes) {
      if (/^on/i.test(a.name)) problems.push('handler ' + a.name + ' on ' + el.tagName);
      if (a.name === 'style') problems.push('inline style on ' + el.tagName);
      if (/^\s*javascript:/i.test(a.value)) problems.push('javascript: URL');
    }
  for (const svg of document.querySelectorAll('svg'))
    if (!svg.querySelector(':scope > title')) problems.push('svg without title');
  for (const el of document.querySelectorAll('[aria-labelledby]'))
    for (const id of el.getAttribute('aria-labelledby').split(' '))
      if (!document.getElementById(id)) problems.push('aria-labelledby to nothing: ' + id);
  for (const input of document.querySelectorAll('input'))
    if (!input.labels.length && !input.getAttribute('aria-label'))
      problems.push('input without label');
  const urls = [];
  for (const el of document.querySelectorAll('[href], [src], form[action]')) {
    const attr = el.getAttribute('href') || el.getAttribute('src') || el.getAttribute('action');
    const url = new URL(attr, document.baseURI);
    url.search = '';
    if (url.hash && url.href.split('#')[0] === document.URL.split('#')[0].split('?')[0] &&
        !document.getElementById(decodeURIComponent(url.hash.slice(1))))
      problems.push('no anchor ' + url.hash);
    url.hash = '';
    urls.push(url.href);
  }
  for (const r of performance.getEntriesByType('resource')) urls.push(r.name);
  return JSON.stringify({problems, urls});
})())js";

}  // namespace

// The page must already be open in the session, since the script runs in whatever document is
// there. An empty result means that the script ran and that neither half found anything.
std::vector<std::string> PageProblems(BrowserSession& browser, const std::string& site_url,
                                      const std::string& site_folder) {
  std::vector<std::string> problems;
  testjson::Value found;
  // A result that cannot be parsed is itself returned as a problem; otherwise a script that failed
  // would look like a page with nothing wrong.
  if (!testjson::Parse(browser.EvaluateString(kChecks), &found))
    return {"the checks did not run: " + browser.error()};
  for (const testjson::Value& p : found["problems"].items) problems.push_back(p.text);
  for (const testjson::Value& u : found["urls"].items) {
    const std::string& url = u.text;
    // rfind from position 0 can match only at the start, so this is a prefix test. site_url needs
    // its closing slash: without it, a sibling folder whose name begins the same would pass as
    // part of the site.
    if (url.rfind(site_url, 0) != 0) {
      problems.push_back("leads out of the site: " + url);
      continue;
    }
    // The URL's path below the site, its escapes undone.
    std::string path;
    for (size_t i = site_url.size(); i < url.size(); ++i) {
      // An escape needs two more characters after the percent sign; nearer the end, the sign is
      // copied as it stands. The loop's own ++i completes the step of three.
      if (url[i] == '%' && i + 2 < url.size()) {
        path.push_back(static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16)));
        i += 2;
      } else {
        path.push_back(url[i]);
      }
    }
    // A folder is not a regular file, so a link to the site's folder itself, whose path is empty
    // here, is reported too.
    if (!std::filesystem::is_regular_file(site_folder + "/" + path))
      problems.push_back("leads to no file: " + path);
  }
  return problems;
}

}  // namespace testbrowser
