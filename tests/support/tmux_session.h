#pragma once
// A real terminal for end-to-end tests: one detached tmux server on a private socket, one pane
// running a command, read back with capture-pane. The server is this object's own and is killed
// with it; no other tmux server is touched.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testtmux {

// True when a tmux binary can be run.
bool TmuxAvailable();

// One cell as a user sees it: its glyph and its background colour ("default", "#rrggbb" for a
// 24-bit colour, "idx N" for a palette colour).
struct ShownCell {
  std::string glyph;
  std::string bg;
};

struct PaneExit {
  bool dead = false;
  int status = -1;  // exit status when it exited; -1 when killed by a signal
  int signal = 0;   // the signal that ended it, 0 when it exited
};

class TmuxSession {
 public:
  // Starts `command` (a /bin/sh command line) in `dir`, in a pane of width x height cells, with
  // `env` added to its environment. The pane stays after the command ends (remain-on-exit), so
  // its last screen and exit status can be read.
  TmuxSession(int width, int height, const std::string& command, const std::string& dir,
              const std::vector<std::pair<std::string, std::string>>& env = {});
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // False when the server or the pane could not be started; error() says why.
  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // Key names as tmux knows them ("Enter", "C-c", "x").
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed literally.
  void SendText(const std::string& text);
  // Raw bytes, as the terminal would send them (mouse reports, escape sequences).
  void SendBytes(std::string_view bytes);

  // Changes the terminal's size, as a user resizing the window would (the program gets
  // SIGWINCH).
  void Resize(int width, int height);

  // The visible pane, one string per row, trailing spaces kept.
  std::vector<std::string> Lines();
  // The visible pane as text; with_escapes includes the colour and attribute sequences.
  std::string Capture(bool with_escapes = false);
  // The pane as a tmux client draws it for a user: a second server of ours runs, in a pane of the
  // same size, a read-only client attached to this session, and that pane is read back with its
  // colours; one row per terminal row, one cell per column. Unlike Capture, it shows the cells
  // that were erased in a colour after the last character of a row, which capture-pane leaves
  // out. Empty when the client could not be started.
  std::vector<std::vector<ShownCell>> CellsAsShown();
  // A tmux format evaluated for the pane (display-message -p), e.g. "#{cursor_flag}".
  std::string Format(const std::string& format);

  // Waits until the pane shows `text` (on one row), at most timeout_ms. True when it did.
  bool WaitForText(const std::string& text, int timeout_ms);
  // Waits until the command in the pane has ended, at most timeout_ms.
  PaneExit WaitForExit(int timeout_ms);

 private:
  // Runs tmux with this server's socket; its standard output in *out. True on exit status 0.
  bool Tmux(const std::vector<std::string>& args, std::string* out = nullptr);

  std::string socket_;
  std::string socket_path_;
  std::string config_dir_;
  bool ok_ = false;
  std::string error_;
};

// A left click on a pane cell (1-based) as SGR mouse reports: the press, the release `hold_ms`
// later, as a hand does, then `after_ms` for the program to take it in.
void Click(TmuxSession& pane, int row, int col, int hold_ms = 150, int after_ms = 150);

// Columns [first, first + count) (1-based) of a captured row, one glyph per column.
std::string Columns(const std::string& line, int first, int count);

// The UTF-8 text as the screen shows it: a code page 437 string converted glyph by glyph.
std::string Glyphs(std::string_view cp437);

// Single-quoted for /bin/sh.
std::string ShellQuote(const std::string& text);

}  // namespace testtmux
