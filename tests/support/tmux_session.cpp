#include "tests/support/tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "platform/host/cp437.h"

namespace testtmux {
namespace {

// Runs argv[0] from PATH with standard input from /dev/null; collects standard output and
// standard error. Returns the exit status, or -1 when it could not run or was killed.
int RunProgram(const std::vector<std::string>& args, std::string* out, std::string* err) {
  int out_pipe[2], err_pipe[2];
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return -1;
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    return -1;
  }
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    // A test run from inside tmux must still start its own, separate server.
    ::unsetenv("TMUX");
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (pid < 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    return -1;
  }
  // tmux's replies are small; reading one pipe after the other cannot fill the second.
  auto drain = [](int fd, std::string* into) {
    char buf[4096];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n > 0) {
        if (into != nullptr) into->append(buf, static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    ::close(fd);
  };
  drain(out_pipe[0], out);
  drain(err_pipe[0], err);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string UniqueSocketName() {
  static std::atomic<int> counter{0};
  char name[96];
  std::snprintf(name, sizeof name, "gedcom-test-%d-%d-%lld", static_cast<int>(::getpid()),
                counter++,
                static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count() %
                                       1000000007));
  return name;
}

std::string Hex(unsigned char b) {
  char text[4];
  std::snprintf(text, sizeof text, "%02x", b);
  return text;
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Applies the parameters of one SGR sequence to the background colour.
void ApplySgr(std::string_view params, std::string& bg) {
  std::vector<int> p;
  int value = 0;
  for (size_t i = 0; i <= params.size(); ++i) {
    if (i == params.size() || params[i] == ';' || params[i] == ':') {
      p.push_back(value);
      value = 0;
    } else if (params[i] >= '0' && params[i] <= '9') {
      value = value * 10 + (params[i] - '0');
    }
  }
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == 0 || p[i] == 49) {
      bg = "default";
    } else if ((p[i] == 38 || p[i] == 48) && i + 1 < p.size()) {
      const size_t length = p[i + 1] == 2 ? 4 : 2;  // 2;r;g;b or 5;n
      if (p[i] == 48 && p[i + 1] == 2 && i + 4 < p.size()) {
        char text[16];
        std::snprintf(text, sizeof text, "#%02x%02x%02x", p[i + 2] & 255, p[i + 3] & 255,
                      p[i + 4] & 255);
        bg = text;
      } else if (p[i] == 48 && p[i + 1] == 5 && i + 2 < p.size()) {
        bg = "idx " + std::to_string(p[i + 2]);
      }
      i += length;
    } else if (p[i] >= 40 && p[i] <= 47) {
      bg = "idx " + std::to_string(p[i] - 40);
    } else if (p[i] >= 100 && p[i] <= 107) {
      bg = "idx " + std::to_string(p[i] - 100 + 8);
    }
  }
}

// The cells of a capture-pane -e text: colours carry over from one row to the next, as on the
// terminal the text was drawn on.
std::vector<std::vector<ShownCell>> CellsOfCapture(std::string_view text) {
  std::vector<std::vector<ShownCell>> rows(1);
  std::string bg = "default";
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b == 0x1b) {
      size_t j = i + 1;
      if (j < text.size() && text[j] == '[') {
        ++j;
        while (j < text.size() && (text[j] < 0x40 || text[j] > 0x7e)) ++j;
        if (j < text.size() && text[j] == 'm') ApplySgr(text.substr(i + 2, j - i - 2), bg);
      } else if (j < text.size() && (text[j] == '(' || text[j] == ')')) {
        ++j;  // a character set designation and its one final byte
      }
      i = j + 1;
    } else if (b == '\n') {
      rows.emplace_back();
      ++i;
    } else {
      const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
      rows.back().push_back(ShownCell{std::string(text.substr(i, n)), bg});
      i += n;
    }
  }
  if (rows.back().empty()) rows.pop_back();
  return rows;
}

}  // namespace

bool TmuxAvailable() {
  std::string out;
  return RunProgram({"tmux", "-V"}, &out, nullptr) == 0;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string Glyphs(std::string_view cp437) {
  return platform::Cp437ToUtf8(cp437);
}

TmuxSession::TmuxSession(int width, int height, const std::string& command, const std::string& dir,
                         const std::vector<std::pair<std::string, std::string>>& env)
    : socket_(UniqueSocketName()) {
  char dir_template[] = "/tmp/gedcom-tmux-XXXXXX";
  if (::mkdtemp(dir_template) == nullptr) {
    error_ = std::string("mkdtemp: ") + std::strerror(errno);
    return;
  }
  config_dir_ = dir_template;
  // The whole pane is the terminal (no status line); the pane outlives its command so that its
  // last screen and exit status can be read, without a "dead" line that would scroll the screen
  // (note: tmux hides the cursor of a dead pane); a plain shell runs the command.
  const std::string config = config_dir_ + "/tmux.conf";
  FILE* f = std::fopen(config.c_str(), "w");
  if (f == nullptr) {
    error_ = "cannot write " + config;
    return;
  }
  std::fputs(
      "set -g status off\n"
      "set -g remain-on-exit on\n"
      "set -g remain-on-exit-format ''\n"
      "set -g default-shell /bin/sh\n"
      "set -g history-limit 0\n"
      "set -g escape-time 0\n",
      f);
  std::fclose(f);

  std::vector<std::string> args = {"tmux",
                                   "-L",
                                   socket_,
                                   "-f",
                                   config,
                                   "new-session",
                                   "-d",
                                   "-s",
                                   "e2e",
                                   "-x",
                                   std::to_string(width),
                                   "-y",
                                   std::to_string(height),
                                   "-c",
                                   dir};
  for (const auto& [name, value] : env) {
    args.push_back("-e");
    args.push_back(name + "=" + value);
  }
  args.push_back(command);
  std::string err;
  if (RunProgram(args, nullptr, &err) != 0) {
    error_ = "tmux new-session failed: " + err;
    return;
  }
  ok_ = true;
  socket_path_ = Format("#{socket_path}");
}

TmuxSession::~TmuxSession() {
  if (ok_) Tmux({"kill-server"});
  // The server leaves its socket behind; the name was ours alone.
  if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
  if (!config_dir_.empty()) {
    ::unlink((config_dir_ + "/tmux.conf").c_str());
    ::rmdir(config_dir_.c_str());
  }
}

bool TmuxSession::Tmux(const std::vector<std::string>& args, std::string* out) {
  std::vector<std::string> full = {"tmux", "-L", socket_};
  full.insert(full.end(), args.begin(), args.end());
  return RunProgram(full, out, nullptr) == 0;
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e"};
  args.insert(args.end(), keys.begin(), keys.end());
  Tmux(args);
}

void TmuxSession::SendText(const std::string& text) {
  Tmux({"send-keys", "-t", "e2e", "-l", text});
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> args = {"send-keys", "-t", "e2e", "-H"};
  for (unsigned char b : bytes) args.push_back(Hex(b));
  Tmux(args);
}

void TmuxSession::Resize(int width, int height) {
  Tmux({"resize-window", "-t", "e2e", "-x", std::to_string(width), "-y", std::to_string(height)});
}

std::string TmuxSession::Capture(bool with_escapes) {
  std::string out;
  if (with_escapes)
    Tmux({"capture-pane", "-p", "-N", "-e", "-t", "e2e"}, &out);
  else
    Tmux({"capture-pane", "-p", "-N", "-t", "e2e"}, &out);
  return out;
}

std::vector<std::string> TmuxSession::Lines() {
  std::vector<std::string> lines;
  std::istringstream in(Capture());
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<std::vector<ShownCell>> TmuxSession::CellsAsShown() {
  const std::string viewer = socket_ + "-viewer";
  const std::string config = config_dir_ + "/tmux.conf";
  // The client draws in 24-bit colour, as a user's terminal that has it would show it.
  Tmux({"set-option", "-s", "-a", "terminal-overrides", ",*:RGB"});
  const std::string width = Format("#{window_width}"), height = Format("#{window_height}");
  const std::string client =
      "unset TMUX; exec tmux -L " + ShellQuote(socket_) + " attach -r -t e2e";
  if (RunProgram({"tmux", "-L", viewer, "-f", config, "new-session", "-d", "-s", "view", "-x",
                  width, "-y", height, client},
                 nullptr, nullptr) != 0)
    return {};
  auto viewer_tmux = [&viewer](const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> full = {"tmux", "-L", viewer};
    full.insert(full.end(), args.begin(), args.end());
    return RunProgram(full, out, nullptr) == 0;
  };
  // The client has drawn once two readings in a row are the same and not empty.
  std::string previous, now;
  for (int waited = 0; waited < 5000; waited += 50) {
    Sleep(50);
    now.clear();
    viewer_tmux({"capture-pane", "-p", "-N", "-e", "-t", "view"}, &now);
    if (!now.empty() && now.find_first_not_of(" \n") != std::string::npos && now == previous) break;
    previous = now;
  }
  std::string socket_path;
  viewer_tmux({"display-message", "-p", "#{socket_path}"}, &socket_path);
  viewer_tmux({"kill-server"}, nullptr);
  while (!socket_path.empty() && socket_path.back() == '\n') socket_path.pop_back();
  if (!socket_path.empty()) ::unlink(socket_path.c_str());
  return CellsOfCapture(now);
}

std::string TmuxSession::Format(const std::string& format) {
  std::string out;
  Tmux({"display-message", "-p", "-t", "e2e", format}, &out);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool TmuxSession::WaitForText(const std::string& text, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (Capture().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    Sleep(20);
  }
}

PaneExit TmuxSession::WaitForExit(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  PaneExit exit;
  for (;;) {
    if (Format("#{pane_dead}") == "1") {
      exit.dead = true;
      // tmux marks the pane dead when its terminal closes and learns the status a moment later,
      // when the process is reaped. The status is empty for a process killed by a signal, and
      // the signal empty for one that exited.
      const std::string status = Format("#{pane_dead_status}");
      const std::string signal = Format("#{pane_dead_signal}");
      if (!status.empty() || !signal.empty()) {
        exit.status = status.empty() ? -1 : std::atoi(status.c_str());
        exit.signal = signal.empty() ? 0 : std::atoi(signal.c_str());
        return exit;
      }
      // tmux (3.3) now and then misses the SIGCHLD of a lone pane and reaps it only when
      // another child of the server ends: give it one.
      Tmux({"run-shell", "true"});
    }
    if (std::chrono::steady_clock::now() >= deadline) return exit;
    Sleep(20);
  }
}

void Click(TmuxSession& pane, int row, int col, int hold_ms, int after_ms) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  pane.SendBytes("\x1b[<0;" + at + "M");
  std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
  pane.SendBytes("\x1b[<0;" + at + "m");
  std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
}

std::string Columns(const std::string& line, int first, int count) {
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    glyphs.push_back(line.substr(i, n));
    i += n;
  }
  std::string out;
  for (int c = first; c < first + count && c <= static_cast<int>(glyphs.size()); ++c)
    out += glyphs[static_cast<size_t>(c - 1)];
  return out;
}

}  // namespace testtmux
