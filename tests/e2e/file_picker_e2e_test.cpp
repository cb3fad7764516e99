// The file picker opened from outils in a real terminal (a tmux pane): the user walks into a
// subdirectory of a prepared tree with the mouse and the keyboard, chooses a file, and reads
// the returned text on the screen.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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

// A directory of 600 files: more than one listing holds. The list keeps ".." and the
// subdirectory after the files that fit, " Infos" says how many files are not shown, and ".."
// goes up.
TEST(FilePickerInTerminal, GoesUpFromADirectoryOf600Files) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  HostTree tree;
  tree.MakeDir("BIG");
  for (int i = 1; i <= 600; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "BIG/F%04d.TXT", i);
    tree.MakeFile(name);
  }
  tree.MakeDir("BIG/SUB");
  const std::string here = tree.ViewPath();

  TmuxSession tmux(80, 25, ShellQuote(OUTILS_BINARY), tree.Path("BIG"), kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("4  Choix d'un fichier", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"4"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\BIG\\*.*", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Tab"});
  ASSERT_TRUE(WaitForSelected(tmux, "F0001   .TXT")) << tmux.Capture(true);

  // " Infos" (screen row 15): 510 files fit beside "..", SUB and the drives; 90 do not.
  Click(tmux, 15, 62);
  ASSERT_TRUE(tmux.WaitForText(Glyphs("Le r\x82pertoire actif contient 510 fichiers"), kWaitMs))
      << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(Glyphs("Liste coup\x82"
                                      "e : 90 fichiers non affich\x82s"),
                               kWaitMs))
      << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("< Valider >", kWaitMs)) << tmux.Capture();

  // End selects the last line, [C:]; above it [A:], SUB, then "..".
  tmux.SendKeys({"End"});
  ASSERT_TRUE(WaitForSelected(tmux, "[C:]")) << tmux.Capture(true);
  // The dialog drops keys typed ahead of it: one key at a time.
  for (const char* line : {"[A:]", "SUB", ".."}) {
    tmux.SendKeys({"Up"});
    ASSERT_TRUE(WaitForSelected(tmux, line)) << tmux.Capture(true);
  }
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\*.*", kWaitMs)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(" BIG  ", kWaitMs)) << tmux.Capture();

  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("PickFile = \"\"", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Pas de regrets ?", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(kWaitMs).status, 0);
}

}  // namespace
