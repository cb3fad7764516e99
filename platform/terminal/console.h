#pragma once
// The terminal session. When standard output is a terminal the emulated screen is shown on it
// (raw mode, 24-bit colour, the 80 x 25 screen centred with the border colour around it), keys
// and mouse are read from it (from standard input when that is the terminal, else from
// /dev/tty), and the terminal's modes are put back on every way out. When it is not a terminal,
// or the terminal cannot be set up (then one line on standard error says why), nothing is drawn
// and nothing is waited for; the screen still lives in memory.
//
// Ways out: normal exit and the fatal path restore the terminal; every signal whose default
// action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGPIPE, the crash
// signals, ...: process_signals.h) restores it, removes the temporary output (RunCleanups) and
// ends the process by the same signal, and does so without a terminal too; Ctrl-Z (SIGTSTP)
// restores it before stopping, and SIGCONT takes it again and redraws everything; a resize
// (SIGWINCH) redraws everything at the next frame. A terminal that goes away (end of input, an I/O
// error) ends the run with status 1 after RunCleanups, as a fatal error would: nothing could be
// shown or answered any more.
//
// GEDCOM_TXT_COLOURS=256 or 16 steps the colours down for terminals without 24-bit colour.
//
// The implementation is split by topic: set-up and restore (console_setup.cpp), signals
// (console_signals.cpp), the pace of frames (console_pacing.cpp) and the input pump with its
// wait (console_input.cpp), over the session's record (console_session.h).
#include <string>
#include <string_view>

namespace platform {

// What a program does when it finds no terminal it can use.
enum class WithoutTerminal {
  kRunHeadless,    // it carries on without a screen; when a terminal is there but cannot be
                   // used, one line on standard error, beginning with the program's name, says
                   // why
  kCallerReports,  // nothing is written: the program says itself why it stops
                   // (NoTerminalReason)
};

// The language of what the session itself says to the user: the fatal report's prompt on the
// screen ("Hit any key to return to system", "Appuyez sur une touche pour revenir au système")
// and the line on standard error when a terminal cannot be used.
enum class ConsoleLanguage { kEnglish, kFrench };

// Installs the screen's fatal report (fatal_screen.h) and the hand-over's terminal steps
// (platform/host/program.h), with or without a terminal, and the ending signals' handlers;
// decides between terminal and headless, and on a terminal enters raw mode and installs the
// restore path (normal exit, fatal, signals). The first frame goes out at the first present once
// something has been painted on the screen (at once when it already has been): the terminal is
// never blanked before the program's screen is drawn. program_name names the program in what
// the session writes on standard error ("gedcom-txt", "gedcom-site", "outils"), which is in
// `language`. Calling it again does nothing.
void StartConsole(std::string_view program_name,
                  WithoutTerminal without = WithoutTerminal::kRunHeadless,
                  ConsoleLanguage language = ConsoleLanguage::kEnglish);

// For a program without the full-screen session (a plain command-line program): every signal
// whose default action ends the process runs the cleanups (temporary files go) and then ends it
// by that signal, as StartConsole arranges for the programs that have one. A signal the user's
// shell ignores stays ignored. Calling it again does nothing.
void InstallEndingSignalHandlers();

// Why there is no terminal session once StartConsole has run; "" while there is one. For
// example "standard output is not a terminal", or "standard input is not a terminal and the
// process has no controlling terminal to read keys from (open /dev/tty: No such device or
// address)".
std::string NoTerminalReason();

// True while a terminal is attached and in our modes.
bool HasTerminal();

// The screen and the input are plain state (screen.h, input.h): the session shows the one and
// fills the other at the points where the program waits or polls, so that a frame never leaves
// half-drawn. A loop that never waits (the export's progress) presents explicitly.

// Sends changed cells to the terminal, at most about 60 frames a second; a frame held back by
// that pace goes out at the next wait. Cheap to call often.
void PresentSoon();
// Sends the whole pending state now (before a hand-over and before a fatal message).
void PresentNow();

// The poll point, called by every read of the keyboard or the mouse: takes in what the terminal
// has sent, without waiting (keys to the key queue, reports to the mouse; a lone Escape becomes
// a key once it has stood alone long enough), then PresentSoon. Headless, only the bytes given
// to InjectTerminalBytes are decoded.
void PollTerminal();

// The wait point: presents, then blocks until the terminal sends something or a signal asks for
// a redraw (a resize, a continue after a stop). It wakes up earlier only for a deadline of its
// own: a frame held back by the pace of frames, a lone Escape that becomes a key once it has
// stood alone long enough. With neither it never wakes up by itself, so an idle dialog costs
// nothing. Headless it returns at once, after the idle hook.
void WaitForInput();

// Draws the final state, then puts the terminal back as the user had it (termios, mouse
// reporting off, cursor shown, autowrap on), leaving the screen content as it is and the
// cursor below it. Idempotent; safe to call when headless.
void RestoreTerminal();

// Whether `text` (UTF-8 lines, each ended by "\n"), written to standard output once the terminal
// is given back, lands below the screen without scrolling any of it (TextFitsBelowScreen, for
// the terminal's size at the last frame). Always true without a terminal: the lines go wherever
// standard output goes.
bool FitsBelowScreen(std::string_view text);

// Takes the terminal again after RestoreTerminal, as the session had it: our modes, and the
// whole screen drawn again at the next present. For a hand-over that failed after the terminal
// was given back, so that its report is shown and answered as any other. Does nothing when
// there is no terminal session or it still owns the terminal.
void ResumeTerminal();

// Bytes written to the terminal since start (for benchmarks).
long long TerminalBytesSent();

// Feeds raw terminal bytes to the decoder, as if the terminal had sent them (tests and tools).
void InjectTerminalBytes(std::string_view bytes);

// Called by WaitForInput when there is no terminal (tests feed their scripted input there), so
// that a test whose script has run out can fail at once instead of waiting forever. nullptr
// removes it.
using IdleHook = void (*)();
void SetHeadlessIdleHook(IdleHook hook);

}  // namespace platform
