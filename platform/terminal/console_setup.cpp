// The terminal session's set-up and restore: deciding between terminal and headless, raw mode,
// and putting the terminal back as the user had it.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/error_text.h"
#include "platform/host/program.h"
#include "platform/terminal/console.h"
#include "platform/terminal/console_pacing.h"
#include "platform/terminal/console_session.h"
#include "platform/terminal/console_signals.h"
#include "platform/terminal/fatal_screen.h"
#include "platform/terminal/input.h"

namespace platform {
namespace {

using console::Kind;
using console::Session;
using console::TheSession;

// Raw mode, flag by flag (termios(3)):
termios RawModesFrom(const termios& saved) {
  termios raw = saved;
  // Input: Enter arrives as CR (13), as on the PC (ICRNL off; INLCR/IGNCR off so CR and LF are
  // left alone); Ctrl-S and Ctrl-Q are keys, not flow control that would freeze the screen
  // (IXON off); all 8 bits of every byte arrive for UTF-8 (ISTRIP off); no parity marks in the
  // byte stream (INPCK, PARMRK off); a break is not turned into SIGINT (BRKINT off).
  raw.c_iflag &=
      ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | INPCK | PARMRK | BRKINT);
  // Local: no echo of keys over the screen (ECHO, ECHONL off); bytes arrive at once, not a line
  // at a time (ICANON off); Ctrl-V and Ctrl-O are keys (IEXTEN off). ISIG stays on: Ctrl-C,
  // Ctrl-\ and Ctrl-Z still raise SIGINT, SIGQUIT and SIGTSTP, which restore the terminal.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // Control: 8-bit characters without parity.
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  // Output post-processing (OPOST) is left as the user had it: the renderer sends no line
  // feeds, and a diagnostic written to the terminal by something else stays readable.
  // A read returns at once with whatever is there; waiting is done with poll().
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool ModesTookEffect(const termios& wanted) {
  termios now{};
  if (::tcgetattr(TheSession().in_fd, &now) != 0) return false;
  return (now.c_lflag & (ECHO | ICANON)) == (wanted.c_lflag & (ECHO | ICANON)) &&
         (now.c_iflag & (ICRNL | IXON)) == (wanted.c_iflag & (ICRNL | IXON));
}

// Who started the session, for its one line on standard error, and what it does without a
// terminal.
std::string g_program_name = "?";
WithoutTerminal g_without = WithoutTerminal::kRunHeadless;
ConsoleLanguage g_language = ConsoleLanguage::kEnglish;
// Why there is no terminal session, once StartConsole has decided.
std::string g_no_terminal_reason;

void FallBackToHeadless(const char* step, int error) {
  // Keys come from /dev/tty when standard input is not the terminal; a process without a
  // controlling terminal (started by setsid, a daemon) has none to open.
  const bool no_controlling_terminal = std::strcmp(step, "open /dev/tty") == 0 && error == ENXIO;
  const bool french = g_language == ConsoleLanguage::kFrench;
  if (french)
    g_no_terminal_reason = no_controlling_terminal
                               ? "l'entrée standard n'est pas un terminal et le processus n'a pas "
                                 "de terminal de contrôle où lire les touches"
                               : "le terminal ne peut pas être utilisé";
  else
    g_no_terminal_reason = no_controlling_terminal
                               ? "standard input is not a terminal and the process has no "
                                 "controlling terminal to read keys from"
                               : "the terminal cannot be used";
  g_no_terminal_reason += std::string(" (") + step + (french ? " : " : ": ") +
                          (french ? SystemErrorText(error) : std::strerror(error)) + ")";
  if (g_without == WithoutTerminal::kRunHeadless) {
    const std::string line =
        g_program_name + (french ? " : " : ": ") + g_no_terminal_reason +
        (french ? " ; le programme continue sans écran\n" : "; running without a screen\n");
    const ssize_t ignored = ::write(2, line.data(), line.size());
    (void)ignored;
  }
  TheSession().kind = Kind::kHeadless;
}

void CloseInput() {
  Session& s = TheSession();
  if (s.in_fd_opened) ::close(s.in_fd);
  s.in_fd = -1;
  s.in_fd_opened = false;
}

void RestoreAtExit() {
  RestoreTerminal();
}

// Before a hand-over: the final screen drawn, then the terminal given back.
void GiveBackForHandOver() {
  PresentNow();
  RestoreTerminal();
}

// Undoes what StartTerminalSession did after the modes changed, and falls back to headless.
void GiveUpTerminal(const char* step, int error) {
  Session& s = TheSession();
  ::tcsetattr(s.in_fd, TCSANOW, &s.saved_modes);
  s.owning = 0;
  s.active = 0;
  console::RemoveTerminalHandlers();
  CloseInput();
  FallBackToHeadless(step, error);
}

// Every step that changes something has its undo in the failure branches below: either the whole
// session stands, or nothing of it is left.
void StartTerminalSession() {
  Session& s = TheSession();
  if (::isatty(0)) {
    s.in_fd = 0;
  } else {
    s.in_fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (s.in_fd < 0) return FallBackToHeadless("open /dev/tty", errno);
    s.in_fd_opened = true;
  }
  if (::tcgetattr(s.in_fd, &s.saved_modes) != 0) {
    const int error = errno;
    CloseInput();
    return FallBackToHeadless("tcgetattr", error);
  }
  s.raw_modes = RawModesFrom(s.saved_modes);
  s.colour_mode = ColourModeFromSetting(std::getenv("GEDCOM_TXT_COLOURS"));
  console::ReadTerminalSize();

  // The wait's wake-up pipe, before the handlers that write to it.
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) == 0) {
    s.wake_read = wake[0];
    s.wake_write = wake[1];
  }

  // The way back is in place before any mode changes.
  static bool exit_hook = false;
  if (!exit_hook) exit_hook = std::atexit(RestoreAtExit) == 0;
  console::SignalBlock block;
  console::BuildLeaveString();
  console::InstallTerminalHandlers();
  s.active = 1;
  s.owning = 1;
  const int set_result = ::tcsetattr(s.in_fd, TCSAFLUSH, &s.raw_modes);  // stale typed keys go
  const int set_error = errno;
  if (set_result != 0 || !ModesTookEffect(s.raw_modes))
    return GiveUpTerminal("tcsetattr", set_result != 0 ? set_error : EINVAL);
  if (!console::WriteAll(console::kEnterModes, sizeof console::kEnterModes - 1))
    return GiveUpTerminal("write", errno);
  s.kind = Kind::kTerminal;
  console::ForgetShownFrame();
  SetMouseDriverPresent(true);
}

}  // namespace

void StartConsole(std::string_view program_name, WithoutTerminal without,
                  ConsoleLanguage language) {
  Session& s = TheSession();
  if (s.kind != Kind::kNotStarted) return;
  g_program_name = program_name;
  g_without = without;
  g_language = language;
  // The ways out at the bottom that must leave the screen and the terminal in order: the fatal
  // report (its band is drawn headless too, on the screen in memory) and the hand-over.
  InstallFatalScreenReport(language);
  SetHandOverTerminal({GiveBackForHandOver, ResumeTerminal});
  // Without a terminal too (a script, cron, output to a file): a signal must not leave the
  // temporary output behind.
  console::InstallEndingHandlers();
  if (!::isatty(s.out_fd)) {
    g_no_terminal_reason = language == ConsoleLanguage::kFrench
                               ? "la sortie standard n'est pas un terminal"
                               : "standard output is not a terminal";
    s.kind = Kind::kHeadless;
    return;
  }
  StartTerminalSession();
  if (s.kind == Kind::kTerminal) PresentNow();
}

void RestoreTerminal() {
  if (!HasTerminal()) return;
  console::SendFrame();
  console::SignalBlock block;
  TheSession().active = 0;
  console::LeaveModesNow(false);
  console::ForgetShownFrame();
}

std::string NoTerminalReason() {
  return HasTerminal() ? std::string() : g_no_terminal_reason;
}

void ResumeTerminal() {
  Session& s = TheSession();
  if (s.kind != Kind::kTerminal || s.active) return;
  console::SignalBlock block;
  s.active = 1;
  console::EnterModesNow();
  s.size_changed = 1;  // the terminal may have changed size meanwhile
  s.redraw_all = 1;
  console::ForgetShownFrame();
}

}  // namespace platform
