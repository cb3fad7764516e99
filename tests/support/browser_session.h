#pragma once
// A real browser that a test drives as a user would: Debian's chromium, headless, with a fresh
// empty profile, spoken to through the DevTools protocol over the pipe it opens on descriptors 3
// and 4 (--remote-debugging-pipe: messages of JSON ended by a zero byte), so that no port is
// opened. One page: open a URL and wait for it to load, run a script in it, type, click, take a
// screenshot, change the window's size. The browser's process group is ended when the session
// ends. See headless_browser.h for the browser that is used.
#include <string>

#include "tests/support/json_value.h"

namespace testbrowser {

class BrowserSession {
 public:
  // Starts the browser with a window of width x height CSS pixels.
  BrowserSession(int width = 1200, int height = 900);
  ~BrowserSession();
  BrowserSession(const BrowserSession&) = delete;
  BrowserSession& operator=(const BrowserSession&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Opens the URL and waits for its load event; false on a timeout or an error.
  bool Open(const std::string& url, int timeout_ms = 30000);
  // The value of a JavaScript expression (awaited when it is a promise), as JSON.
  testjson::Value Evaluate(const std::string& expression, int timeout_ms = 30000);
  // The string an expression gives, "" for anything else.
  std::string EvaluateString(const std::string& expression);
  // Waits until the expression is true; false after timeout_ms.
  bool WaitUntil(const std::string& expression, int timeout_ms = 15000);
  // Waits until a load event after the last one (a click that follows a link).
  bool WaitForNavigation(int timeout_ms = 30000);

  // Types text into whatever has the focus, character by character (each a key press).
  void Type(const std::string& text);
  // A key by its DOM name ("Enter", "Escape", "ArrowDown").
  void Press(const std::string& key);
  // A click of the left button at a point of the page's window (CSS pixels).
  void ClickAt(double x, double y);
  // Makes the window width x height CSS pixels; `mobile` as a phone shows pages.
  void Resize(int width, int height, bool mobile = false);
  // Shows pages as they print (the print style sheet), or on a screen again.
  void EmulatePrint(bool print);
  // Turns the pages' own scripts off (the session's evaluations still run).
  void DisableScripts();
  // Writes a PNG of the whole page; false when it could not.
  bool Screenshot(const std::string& png_path);

 private:
  testjson::Value Call(const std::string& method, const std::string& params, int timeout_ms,
                       bool on_page = true);
  bool Send(const std::string& message);
  bool ReadMessage(testjson::Value* message, long long deadline_ms);

  int pid_ = -1;
  int to_browser_ = -1, from_browser_ = -1;
  int next_id_ = 1;
  int loads_ = 0;  // load events seen
  int loads_waited_ = 0;
  std::string session_;
  std::string buffer_;
  std::string error_;
  std::string profile_;
};

// Decodes base64 (the screenshots of the protocol).
std::string DecodeBase64(const std::string& text);

}  // namespace testbrowser
