// outils in a real terminal (a tmux pane): a person's keys and mouse clicks sent to the pane,
// and what the pane then shows, up to the end through the exit question.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/e2e_shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testtmux::Click;
using testtmux::Glyphs;
using testtmux::TmuxSession;

using teste2e::kWaitMs;

class OutilsInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  testdb::TempDir dir_;
};

TEST_F(OutilsInTmux, ConvertsAnswersTheDeviceQuestionAndLeavesThroughTheExitQuestion) {
  // An 80 x 25 pane: screen cells and pane cells are the same.
  TmuxSession pane(80, 25, teste2e::CommandRecordingModes("", "", OUTILS_BINARY), dir_.path,
                   teste2e::kEnv);
  ASSERT_TRUE(pane.ok()) << pane.error();
  ASSERT_TRUE(pane.WaitForText(Glyphs("3  Calendrier r\x82publicain"), kWaitMs)) << pane.Capture();

  // The Republican converter: year, month and day picked with the mouse.
  pane.SendText("3");
  ASSERT_TRUE(pane.WaitForText("AN XIV", kWaitMs)) << pane.Capture();
  Click(pane, 6, 8);  // AN II
  ASSERT_TRUE(pane.WaitForText("Fructidor", kWaitMs)) << pane.Capture();
  Click(pane, 6, 25);  // Brumaire
  ASSERT_TRUE(pane.WaitForText(Glyphs("\xB3 25 \xB3 26 \xB3"), kWaitMs)) << pane.Capture();
  Click(pane, 6, 67);  // day 5
  ASSERT_TRUE(pane.WaitForText("5 Brumaire AN II = 26/10/1793", kWaitMs)) << pane.Capture();

  // Back to the menu, which repeats the result.
  pane.SendText("x");
  ASSERT_TRUE(pane.WaitForText("ConvertRepublicanDate :", kWaitMs)) << pane.Capture();
  EXPECT_TRUE(pane.WaitForText("5 Brumaire AN II = 26/10/1793", kWaitMs)) << pane.Capture();

  // The output device: "Fichier" by Tab and Enter.
  pane.SendText("1");
  ASSERT_TRUE(pane.WaitForText(Glyphs("P\x82riph\x82rique de sortie"), kWaitMs)) << pane.Capture();
  pane.SendKeys({"Tab"});
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("C:\\GEDCOM\\LISTE.TXT", kWaitMs)) << pane.Capture();
  EXPECT_TRUE(pane.WaitForText("ChooseOutputDevice = -1", kWaitMs)) << pane.Capture();

  // The printer, then "Non", both clicked: a carriage return alone.
  pane.SendText("1");
  ASSERT_TRUE(pane.WaitForText("< Imprimante >", kWaitMs)) << pane.Capture();
  Click(pane, 15, 28);
  ASSERT_TRUE(pane.WaitForText("< Oui >", kWaitMs)) << pane.Capture();
  Click(pane, 15, 38);
  ASSERT_TRUE(pane.WaitForText(Glyphs("P\x82riph\x82rique : LPT1:"), kWaitMs)) << pane.Capture();
  EXPECT_TRUE(pane.WaitForText("Fin de ligne : CR (13)", kWaitMs)) << pane.Capture();

  // Escape asks the exit question; "Si" (Tab, Enter) stays; then Enter on "Non" ends.
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Pas de regrets ?", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Tab"});
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("le programme continue", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Pas de regrets ?", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir_, kWaitMs)) << pane.Capture();
  teste2e::ExpectRestored(pane, dir_);
  EXPECT_EQ(pane.Capture().find("Outils"), std::string::npos) << "the screen was cleared";
  EXPECT_EQ(pane.Capture().find("\xE2\x96\x92"), std::string::npos) << "no background left";
  const testtmux::PaneExit exit = teste2e::FinishShell(pane);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 0) << "signal " << exit.signal;
}

TEST_F(OutilsInTmux, NormalisesATypedGedcomDate) {
  TmuxSession pane(80, 25, teste2e::CommandRecordingModes("", "", OUTILS_BINARY), dir_.path,
                   teste2e::kEnv);
  ASSERT_TRUE(pane.ok()) << pane.error();
  ASSERT_TRUE(pane.WaitForText(Glyphs("2  Normalisation d'une date"), kWaitMs)) << pane.Capture();
  pane.SendText("2");
  ASSERT_TRUE(pane.WaitForText("Tapez une date", kWaitMs)) << pane.Capture();
  // The whole prompt, inside the window's frame: blanks after it, then the frame's right side.
  const std::string prompt = Glyphs(
      "Tapez une date (par exemple 12 JAN 1850), puis Entr\x82"
      "e :");
  const std::string frame_side = Glyphs("\xB3");
  bool prompt_whole = false;
  for (const std::string& line : pane.Lines()) {
    const size_t at = line.find(prompt);
    if (at == std::string::npos) continue;
    const std::string after = line.substr(at + prompt.size());
    const size_t side = after.find(frame_side);
    prompt_whole = side != std::string::npos && side >= 1 && after.find_first_not_of(' ') == side;
  }
  EXPECT_TRUE(prompt_whole) << pane.Capture();
  pane.SendText("12 JAN 1850");
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("NormalizeDate = 12/01/1850", kWaitMs)) << pane.Capture();
  EXPECT_TRUE(pane.WaitForText(Glyphs("Texte apr\x8As l'appel : 12/01/ 1850"), kWaitMs))
      << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Pas de regrets ?", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir_, kWaitMs)) << pane.Capture();
  EXPECT_EQ(teste2e::FinishShell(pane).status, 0);
}

}  // namespace
