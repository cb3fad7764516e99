// The file picker opened from outils in a real terminal (a tmux pane): the user walks into a
// subdirectory of a prepared tree with the mouse and the keyboard, chooses a file, and reads
// the returned text on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/e2e_shell.h"
#include "tests/support/host_tree.h"
#include "tests/support/tmux_session.h"

namespace {

using teste2e::kEnv;
using teste2e::kWaitMs;
using testtmux::Glyphs;
using testtmux::ShellQuote;
using testtmux::TmuxSession;

// A press and a release of the left button on a screen cell (1-based), as SGR reports.
void Click(TmuxSession& tmux, int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  tmux.SendBytes("\x1b[<0;" + at + "M");
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  tmux.SendBytes("\x1b[<0;" + at + "m");
}

// The list's selected cell is light grey on black; tmux writes the black background of a cell
// as this sequence just before its text.
bool WaitForSelected(TmuxSession& tmux, const std::string& cell_text) {
  const std::string wanted = "\x1b[48;2;0;0;0m " + cell_text;
  for (int waited = 0; waited < kWaitMs; waited += 50) {
    if (tmux.Capture(/*with_escapes=*/true).find(wanted) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(FilePickerInTerminal, WalksIntoASubdirectoryAndChoosesAFile) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  HostTree tree;
  tree.MakeFile("A.TXT", 5);
  tree.MakeDir("SUB");
  tree.MakeFile("SUB/NOTE.TXT", 42);
  tree.SetTime("SUB/NOTE.TXT", 1995, 3, 7, 13, 5, 0);
  const std::string here = tree.ViewPath();

  TmuxSession tmux(80, 25, ShellQuote(OUTILS_BINARY), tree.root(), kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("4  Choix d'un fichier", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"4"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\*.*", kWaitMs)) << tmux.Capture();

  // Tab leaves the edit field: the list appears (A.TXT, "..", SUB, [A:], [C:]) with the
  // first line selected.
  tmux.SendKeys({"Tab"});
  ASSERT_TRUE(WaitForSelected(tmux, "A       .TXT")) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(Glyphs("[ ] Tri\x82"), kWaitMs)) << tmux.Capture();

  // A click on SUB (list row 3: screen row 11) selects it; Enter opens it.
  Click(tmux, 11, 20);
  ASSERT_TRUE(WaitForSelected(tmux, "SUB")) << tmux.Capture(true);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\SUB\\*.*", kWaitMs)) << tmux.Capture();
  ASSERT_TRUE(WaitForSelected(tmux, "NOTE    .TXT")) << tmux.Capture(true);

  // "Valider" (screen row 9, columns 58-68) chooses the selected file.
  Click(tmux, 9, 62);
  ASSERT_TRUE(tmux.WaitForText("PickFile =", kWaitMs)) << tmux.Capture();
  const std::string screen = tmux.Capture();
  EXPECT_NE(screen.find("  " + here + "\\SUB\\"), std::string::npos) << screen;
  EXPECT_NE(screen.find("NOTE    .TXT       42  07/03/95 13:05 .A"), std::string::npos) << screen;
  EXPECT_NE(screen.find(Glyphs("Sp\x82"
                               "cification : ") +
                        here + "\\SUB\\*.*"),
            std::string::npos)
      << screen;

  // Escape, then "Non" to the end-of-program question: outils ends normally.
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Pas de regrets ?", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  const testtmux::PaneExit exit = tmux.WaitForExit(kWaitMs);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 0);
}

}  // namespace
