#pragma once
// A web server on the loopback for the site's end-to-end tests: python3's http.server serving a
// folder on a free port that it picks itself (port 0) and tells on its first line. Started by
// the test and stopped with it (its own process group, ended by its id).
#include <string>

namespace testbrowser {

class LocalWebServer {
 public:
  explicit LocalWebServer(const std::string& folder);
  ~LocalWebServer();
  LocalWebServer(const LocalWebServer&) = delete;
  LocalWebServer& operator=(const LocalWebServer&) = delete;

  // "" when it runs; else why not ("python3 is not installed" lets a test skip).
  const std::string& error() const { return error_; }
  // "http://127.0.0.1:PORT/"
  const std::string& url() const { return url_; }

  // "running", or how it ended ("exited with status 1", "ended by signal 9"): for a test's
  // message when a page could not be fetched.
  std::string State();

  // True when python3 can be run at all.
  static bool Available();

 private:
  int pid_ = -1;
  int output_ = -1;  // its standard output
  std::string url_, error_;
};

}  // namespace testbrowser
