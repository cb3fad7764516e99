// The file picker opened from outils in a real terminal (a tmux pane): the user walks into a
// subdirectory of a prepared tree with the mouse and the keyboard, chooses a file, and reads
// the returned text on the screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/e2e_shell.h"
#include "tests/support/host_tree.h"
#include "tests/support/tmux_session.h"

namespace {

using teste2e::kEnv;
using teste2e::kWaitMs;
using testtmux::Click;
using testtmux::Glyphs;
using testtmux::ShellQuote;
using testtmux::TmuxSession;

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
  Click(tmux, 11, 20, 60, 0);
  ASSERT_TRUE(WaitForSelected(tmux, "SUB")) << tmux.Capture(true);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\SUB\\*.*", kWaitMs)) << tmux.Capture();
  ASSERT_TRUE(WaitForSelected(tmux, "NOTE    .TXT")) << tmux.Capture(true);

  // "Valider" (screen row 9, columns 58-68) chooses the selected file.
  Click(tmux, 9, 62, 60, 0);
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
  Click(tmux, 15, 62, 60, 0);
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

// ---- Places without a path, and a directory that cannot be listed ----

// Replaces the edit field's text (the field has the keys) and applies it with Enter.
void TypeSpecification(TmuxSession& tmux, const std::string& text) {
  tmux.SendKeys({"End"});
  tmux.SendKeys(std::vector<std::string>(70, "BSpace"));
  tmux.SendText(text);
  tmux.SendKeys({"Enter"});
}

// The edit field's row on the screen (row 6), from its first column.
std::string FieldRow(TmuxSession& tmux) {
  const std::vector<std::string> lines = tmux.Lines();
  if (lines.size() < 6) return "";
  const std::string row = lines[5];
  const size_t field = row.find("\xE2\x94\x82 ", row.find("\xE2\x94\x82") + 1);  // "│ " inside
  return field == std::string::npos ? row : row.substr(field + 4);
}

// The picker started in a directory that has no path: the alert says why; the field shows only
// the drive and the name pattern, as the list shows nothing of the directory; a relative
// specification gets the same answer, and a path from the root works.
void ExpectNoPathAnswers(TmuxSession& tmux, const std::string& why) {
  const std::string alert = Glyphs(why);
  tmux.SendKeys({"4"});
  ASSERT_TRUE(tmux.WaitForText(alert, kWaitMs)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText("Tapez un chemin complet, comme C:\\*.*", kWaitMs))
      << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find(Glyphs("n'est pas pr\x88t")), std::string::npos);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("< Valider >", kWaitMs)) << tmux.Capture();
  EXPECT_EQ(FieldRow(tmux).substr(0, 6), "C:*.* ") << tmux.Capture();

  TypeSpecification(tmux, "*.txt");
  ASSERT_TRUE(tmux.WaitForText(alert, kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("< Valider >", kWaitMs)) << tmux.Capture();
  EXPECT_EQ(FieldRow(tmux).substr(0, 8), "C:*.TXT ") << tmux.Capture();

  tmux.SendKeys({"BTab"});  // from the list back into the edit field
  TypeSpecification(tmux, "c:\\*.*");
  ASSERT_TRUE(tmux.WaitForText("C:\\*.*", kWaitMs)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(" TMP ", kWaitMs)) << "the root's listing: " << tmux.Capture();
  EXPECT_EQ(tmux.Capture().find(alert), std::string::npos);
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("PickFile = \"\"", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Pas de regrets ?", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(kWaitMs).status, 0);
}

TEST(FilePickerInTerminal, InADirectoryRemovedMeanwhile) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  HostTree tree;
  tree.MakeDir("GONE");
  TmuxSession tmux(80, 25, ShellQuote(OUTILS_BINARY), tree.Path("GONE"), kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("4  Choix d'un fichier", kWaitMs)) << tmux.Capture();
  ASSERT_EQ(rmdir(tree.Path("GONE").c_str()), 0);
  ExpectNoPathAnswers(tmux, "Le r\x82pertoire actif n'existe plus.");
}

TEST(FilePickerInTerminal, InADirectoryDeeperThanPathMax) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  HostTree tree;
  // 25 levels of 200-character names: a path of over 5000 bytes, made and entered one step
  // at a time (cd -P takes each step on its own).
  const std::string level(200, 'd');
  const int levels = PATH_MAX / 200 + 5;
  const std::string command = "i=0; while [ $i -lt " + std::to_string(levels) + " ]; do mkdir " +
                              level + " && cd -P " + level + " || exit 9; i=$((i+1)); done; exec " +
                              ShellQuote(OUTILS_BINARY);
  struct RemoveDeepTree {
    std::string root;
    ~RemoveDeepTree() {  // rm walks any depth; the tree's own cleanup takes paths whole
      const std::string rm = "rm -rf " + ShellQuote(root + "/" + std::string(200, 'd'));
      if (std::system(rm.c_str()) != 0) ADD_FAILURE() << rm;
    }
  } remove{tree.root()};
  TmuxSession tmux(80, 25, command, tree.root(), kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("4  Choix d'un fichier", kWaitMs)) << tmux.Capture();
  ExpectNoPathAnswers(tmux, "Chemin du r\x82pertoire actif trop long.");
}

// LOCKED may be entered but not read (mode 0311). As root, the program runs without the
// capabilities that pass over permissions.
TEST(FilePickerInTerminal, InADirectoryThatCannotBeListedTheParentIsOffered) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  HostTree tree;
  tree.MakeDir("LOCKED");
  tree.MakeFile("LOCKED/SECRET.TXT");
  ASSERT_EQ(chmod(tree.Path("LOCKED").c_str(), 0311), 0);
  const std::string as_user =
      geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
  if (!as_user.empty() && std::system((as_user + "true >/dev/null 2>&1").c_str()) != 0)
    GTEST_SKIP() << "the capabilities cannot be dropped here";
  if (std::system(
          (as_user + "ls " + ShellQuote(tree.Path("LOCKED")) + " >/dev/null 2>&1").c_str()) == 0)
    GTEST_SKIP() << "LOCKED can be read here: permissions are not enforced";
  const std::string here = tree.ViewPath();

  TmuxSession tmux(80, 25, as_user + ShellQuote(OUTILS_BINARY), tree.root(), kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("4  Choix d'un fichier", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"4"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\*.*", kWaitMs)) << tmux.Capture();
  TypeSpecification(tmux, "locked\\*.*");
  ASSERT_TRUE(tmux.WaitForText(here + "\\LOCKED\\*.*", kWaitMs)) << tmux.Capture();
  ASSERT_TRUE(WaitForSelected(tmux, "..")) << tmux.Capture(true);
  EXPECT_EQ(tmux.Capture().find("SECRET"), std::string::npos);
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText(here + "\\*.*", kWaitMs)) << tmux.Capture();
  EXPECT_TRUE(tmux.WaitForText(" LOCKED ", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("PickFile = \"\"", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Escape"});
  ASSERT_TRUE(tmux.WaitForText("Pas de regrets ?", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Enter"});
  EXPECT_EQ(tmux.WaitForExit(kWaitMs).status, 0);
}

}  // namespace
