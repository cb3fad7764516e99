/*
 * Drives a browser process through two pipes: commands go out as JSON with a rising id, and
 * answers and events come back mixed on one stream. The constructor forks the browser, opens a
 * page and attaches to it; methods such as Evaluate and ClickAt then build parameters for Call,
 * which sends them and reads until the answer with its id arrives. ReadMessage counts load events
 * on the way, whoever is reading, and Open and WaitForNavigation compare that count with the last
 * one they used. Failures are left in error_, which is never cleared, so ok() stays false after
 * the first one.
 */
#include "tests/support/browser_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/headless_browser.h"

namespace testbrowser {
namespace {

long long NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// One character of UTF-8 at a time, for typing.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    // Bytes of the form 10xxxxxx continue a character, so they are taken along with the byte
    // before: "é" (C3 A9) comes out as one string of two bytes.
    size_t n = 1;
    while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace

// Collects 6 bits per letter and emits a byte whenever 8 are there. "TWFu" gives 24 bits and so
// "Man"; "TQ==" gives 12 bits, of which the first 8 are "M" and the last 4 are dropped. Padding,
// line breaks and other characters outside the alphabet are skipped.
std::string DecodeBase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    int v;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '+')
      v = 62;
    else if (c == '/')
      v = 63;
    else
      continue;
    value = (value << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  return out;
}

// Each early return leaves a reason in error_. Until the pipes are stored, to_browser_ is -1 and
// Call returns an empty value at once, so a test should look at ok() before it uses the session.
BrowserSession::BrowserSession(int width, int height) {
  const std::string browser = ChromiumPath();
  if (browser.empty()) {
    error_ = "no chromium";
    return;
  }
  char profile[] = "/tmp/gedcom-browser-XXXXXX";
  if (::mkdtemp(profile) == nullptr) {
    error_ = "no profile folder";
    return;
  }
  profile_ = profile;
  int to[2], from[2];
  // Close-on-exec keeps these ends out of the browser: were it to inherit the write end of its own
  // input, it would not see that pipe close when the session goes.
  if (::pipe2(to, O_CLOEXEC) != 0 || ::pipe2(from, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return;
  }
  std::vector<std::string> args = {
      browser,
      "--headless",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--hide-scrollbars",
      "--remote-debugging-pipe",
      "--window-size=" + std::to_string(width) + "," + std::to_string(height),
      "--user-data-dir=" + profile_};
  // Chromium refuses to start as root with its sandbox on.
  if (::geteuid() == 0) args.push_back("--no-sandbox");
  args.push_back("about:blank");
  // These pointers lead into the strings of args, so args must not change from here to the exec.
  // Both are built before the fork, which spares the child from allocating memory.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = profile_ + "/browser.log";
  pid_ = ::fork();
  // Parent and child both set the process group, so it exists whichever of them runs first. The
  // child copies its pipe ends to 10 or higher before placing them on 3 and 4: an end may already
  // be number 3 or 4, where dup2 would overwrite it or, onto itself, leave it to be closed by the
  // exec. The high copies do close there.
  if (pid_ == 0) {
    ::setpgid(0, 0);
    // Descriptors 3 and 4 are the protocol's; dup2 leaves them open across exec.
    const int in = ::fcntl(to[0], F_DUPFD_CLOEXEC, 10), out = ::fcntl(from[1], F_DUPFD_CLOEXEC, 10);
    ::dup2(in, 3);
    ::dup2(out, 4);
    const int null_fd = ::open("/dev/null", O_RDWR);
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    const int log_fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log_fd >= 0) ::dup2(log_fd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(to[0]);
  ::close(from[1]);
  to_browser_ = to[1];
  from_browser_ = from[0];
  if (pid_ < 0) {
    error_ = "fork failed";
    return;
  }
  ::setpgid(pid_, pid_);
  // Sent to the browser itself, since there is no page session yet. The long timeout also covers
  // the browser's start.
  const testjson::Value target =
      Call("Target.createTarget", "{\"url\":\"about:blank\"}", 30000, false);
  const std::string id = target["targetId"].text;
  if (id.empty()) {
    // An error from Call is kept; otherwise the browser's own standard error output is the best
    // explanation.
    if (error_.empty()) error_ = "no page: " + testdb::ReadBytes(log);
    return;
  }
  // With "flatten", messages for the page travel on the same pipe and are told apart by a
  // sessionId at their top level, which Call adds.
  session_ =
      Call("Target.attachToTarget", "{\"targetId\":" + testjson::Quoted(id) + ",\"flatten\":true}",
           30000, false)["sessionId"]
          .text;
  if (session_.empty()) {
    error_ = "no session";
    return;
  }
  Call("Page.enable", "{}", 10000);
  Call("Runtime.enable", "{}", 10000);
  Resize(width, height);
}

BrowserSession::~BrowserSession() {
  // The order matters: the whole group is killed and its leader waited for before the profile is
  // removed, because a living browser could still write files there.
  if (to_browser_ >= 0) ::close(to_browser_);
  if (from_browser_ >= 0) ::close(from_browser_);
  if (pid_ > 0) {
    // The group is ours and cannot be another's before its leader is waited for.
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (!profile_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(profile_, ignored);
  }
}

bool BrowserSession::Send(const std::string& message) {
  std::string bytes = message;
  bytes.push_back('\0');
  size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may take only part of a long message, so the rest is sent from where the last write
    // stopped.
    const ssize_t n = ::write(to_browser_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Gives the next whole message, or false at the deadline or when the pipe has ended. Bytes after
// the zero byte stay in buffer_ for the next call, so one read may serve several calls.
bool BrowserSession::ReadMessage(testjson::Value* message, long long deadline_ms) {
  for (;;) {
    // The buffer is looked at before the clock, so a message that has already arrived is delivered
    // even after the deadline.
    const size_t end = buffer_.find('\0');
    if (end != std::string::npos) {
      const std::string text = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      *message = testjson::Value{};
      if (!testjson::Parse(text, message)) continue;
      // Counted here because a load event can arrive while Call is waiting for some answer, and
      // Call discards what is not its own.
      if ((*message)["method"].text == "Page.loadEventFired") ++loads_;
      return true;
    }
    const long long left = deadline_ms - NowMs();
    if (left <= 0) return false;
    pollfd p{from_browser_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    // A timeout goes round once more and ends at the check of the time left.
    if (ready <= 0) continue;
    char chunk[65536];
    const ssize_t n = ::read(from_browser_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

testjson::Value BrowserSession::Call(const std::string& method, const std::string& params,
                                     int timeout_ms, bool on_page) {
  if (to_browser_ < 0) return {};
  const int id = next_id_++;
  // The object is left open so that the sessionId can still be added; Send gets the closing brace.
  std::string message =
      "{\"id\":" + std::to_string(id) + ",\"method\":\"" + method + "\",\"params\":" + params;
  if (on_page) message += ",\"sessionId\":" + testjson::Quoted(session_);
  if (!Send(message + "}")) {
    error_ = "the browser is gone (" + method + ")";
    return {};
  }
  const long long deadline = NowMs() + timeout_ms;
  testjson::Value reply;
  while (ReadMessage(&reply, deadline)) {
    const testjson::Value& got = reply["id"];
    // Events have no id, and a late answer to a call that timed out has an older one; both are
    // passed over.
    if (got.kind != testjson::Value::Kind::kNumber || static_cast<int>(got.number) != id) continue;
    if (reply["error"].kind != testjson::Value::Kind::kNull)
      error_ = method + ": " + reply["error"]["message"].text;
    return reply["result"];
  }
  error_ = method + ": no answer in time";
  return {};
}

bool BrowserSession::Open(const std::string& url, int timeout_ms) {
  // Set before the command goes out: the load event may come in while Call still waits for the
  // answer, and must then count as new.
  loads_waited_ = loads_;
  const testjson::Value result =
      Call("Page.navigate", "{\"url\":" + testjson::Quoted(url) + "}", timeout_ms);
  // A failed navigation, such as a refused connection, is a normal answer with errorText, not a
  // protocol error.
  if (!result["errorText"].text.empty()) {
    error_ = url + ": " + result["errorText"].text;
    return false;
  }
  return WaitForNavigation(timeout_ms);
}

bool BrowserSession::WaitForNavigation(int timeout_ms) {
  const long long deadline = NowMs() + timeout_ms;
  testjson::Value message;
  // Returns at once if the load was already seen, for instance during the calls of ClickAt: with
  // loads_ at 3 and loads_waited_ at 2 nothing is read. Several loads seen by then count as one.
  while (loads_ <= loads_waited_)
    if (!ReadMessage(&message, deadline)) return false;
  loads_waited_ = loads_;
  return true;
}

testjson::Value BrowserSession::Evaluate(const std::string& expression, int timeout_ms) {
  const testjson::Value result = Call("Runtime.evaluate",
                                      "{\"expression\":" + testjson::Quoted(expression) +
                                          ",\"returnByValue\":true,\"awaitPromise\":true}",
                                      timeout_ms);
  if (result["exceptionDetails"].kind != testjson::Value::Kind::kNull)
    error_ = "script: " + result["exceptionDetails"]["exception"]["description"].text;
  // The outer result belongs to the evaluation and describes the value; the plain JSON is in its
  // "value", thanks to returnByValue.
  return result["result"]["value"];
}

std::string BrowserSession::EvaluateString(const std::string& expression) {
  const testjson::Value v = Evaluate(expression);
  return v.IsString() ? v.text : "";
}

bool BrowserSession::WaitUntil(const std::string& expression, int timeout_ms) {
  // The time is checked only between evaluations, each with its own timeout, so a slow script can
  // make the wait longer than timeout_ms.
  const long long deadline = NowMs() + timeout_ms;
  while (NowMs() < deadline) {
    const testjson::Value v = Evaluate("!!(" + expression + ")");
    if (v.kind == testjson::Value::Kind::kBool && v.boolean) return true;
    ::usleep(50 * 1000);
  }
  return false;
}

void BrowserSession::Type(const std::string& text) {
  for (const std::string& c : Characters(text)) {
    const std::string q = testjson::Quoted(c);
    Call("Input.dispatchKeyEvent", "{\"type\":\"keyDown\",\"text\":" + q + ",\"key\":" + q + "}",
         10000);
    Call("Input.dispatchKeyEvent", "{\"type\":\"keyUp\",\"key\":" + q + "}", 10000);
  }
}

void BrowserSession::Press(const std::string& key) {
  struct KeyCode {
    const char* key;
    int code;
    const char* text;
  };
  // A key missing from this table is sent with code 0 and no text. Enter carries "\r", as the
  // press has to produce a character as well.
  static const KeyCode kKeys[] = {
      {"Enter", 13, "\r"}, {"Escape", 27, ""}, {"ArrowDown", 40, ""}, {"ArrowUp", 38, ""}};
  int code = 0;
  std::string text;
  for (const KeyCode& k : kKeys)
    if (key == k.key) {
      code = k.code;
      text = k.text;
    }
  const std::string common = ",\"key\":" + testjson::Quoted(key) +
                             ",\"code\":" + testjson::Quoted(key) +
                             ",\"windowsVirtualKeyCode\":" + std::to_string(code);
  // A press that gives no text goes out as rawKeyDown, one that does as keyDown with its text.
  Call("Input.dispatchKeyEvent",
       "{\"type\":\"" + std::string(text.empty() ? "rawKeyDown" : "keyDown") + "\"" + common +
           (text.empty() ? "" : ",\"text\":" + testjson::Quoted(text)) + "}",
       10000);
  Call("Input.dispatchKeyEvent", "{\"type\":\"keyUp\"" + common + "}", 10000);
}

void BrowserSession::ClickAt(double x, double y) {
  const std::string at = ",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
                         ",\"button\":\"left\",\"clickCount\":1}";
  // The pointer is moved there first, so that the page sees it arrive before the button goes down.
  Call("Input.dispatchMouseEvent", "{\"type\":\"mouseMoved\"" + at, 10000);
  Call("Input.dispatchMouseEvent", "{\"type\":\"mousePressed\"" + at, 10000);
  Call("Input.dispatchMouseEvent", "{\"type\":\"mouseReleased\"" + at, 10000);
}

void BrowserSession::Resize(int width, int height, bool mobile) {
  Call("Emulation.setDeviceMetricsOverride",
       "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
           ",\"deviceScaleFactor\":1,\"mobile\":" + (mobile ? "true" : "false") + "}",
       10000);
}

void BrowserSession::EmulatePrint(bool print) {
  Call("Emulation.setEmulatedMedia",
       std::string("{\"media\":\"") + (print ? "print" : "screen") + "\"}", 10000);
}

void BrowserSession::DisableScripts() {
  Call("Emulation.setScriptExecutionDisabled", "{\"value\":true}", 10000);
}

bool BrowserSession::Screenshot(const std::string& png_path) {
  // The whole page, not only what the window shows.
  const testjson::Value size = Call("Page.getLayoutMetrics", "{}", 10000)["cssContentSize"];
  const std::string clip = "{\"x\":0,\"y\":0,\"width\":" + std::to_string(size["width"].number) +
                           ",\"height\":" + std::to_string(size["height"].number) + ",\"scale\":1}";
  const testjson::Value shot =
      Call("Page.captureScreenshot",
           "{\"format\":\"png\",\"captureBeyondViewport\":true,\"clip\":" + clip + "}", 30000);
  // A failed capture has no data string, and no file is written. A file that cannot be written
  // makes WriteBytes throw instead.
  if (!shot["data"].IsString()) return false;
  testdb::WriteBytes(png_path, DecodeBase64(shot["data"].text));
  return true;
}

}  // namespace testbrowser
