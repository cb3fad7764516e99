// The Republican converter in a real terminal, which always reports a mouse: Escape leaves it at
// every stage and the keys choose beside the mouse.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/e2e_shell.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using teste2e::kWaitMs;
using testtmux::Click;
using testtmux::Glyphs;
using testtmux::TmuxSession;

// Escape after 0, 1 or 2 choices made with the mouse: the windows opened so far go and the menu
// says nothing was converted.
TEST(ConverterInTmux, EscapeLeavesAtEveryStageWithAMousePresent) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  testdb::TempDir dir;
  TmuxSession pane(80, 25, teste2e::CommandRecordingModes("", "", OUTILS_BINARY), dir.path,
                   teste2e::kEnv);
  ASSERT_TRUE(pane.ok()) << pane.error();
  ASSERT_TRUE(pane.WaitForText(Glyphs("3  Calendrier r\x82publicain"), kWaitMs)) << pane.Capture();
  const char* const shown_at_stage[] = {"AN XIV", "Fructidor", "\xB3 25 \xB3 26 \xB3"};
  for (int stage = 0; stage < 3; ++stage) {
    SCOPED_TRACE(stage);
    pane.SendText("3");
    ASSERT_TRUE(pane.WaitForText("AN XIV", kWaitMs)) << pane.Capture();
    if (stage >= 1) Click(pane, 6, 8);   // AN II
    if (stage >= 2) Click(pane, 6, 25);  // Brumaire
    ASSERT_TRUE(pane.WaitForText(Glyphs(shown_at_stage[stage]), kWaitMs)) << pane.Capture();
    pane.SendKeys({"Escape"});
    ASSERT_TRUE(pane.WaitForText("ConvertRepublicanDate : rien de converti", kWaitMs))
        << pane.Capture();
    const std::string after = pane.Capture();
    EXPECT_EQ(after.find("AN XIV"), std::string::npos) << after;
    EXPECT_EQ(after.find("Fructidor"), std::string::npos) << after;
  }
  // The keys choose beside the mouse: AN I by Enter, Brumaire by Down and Enter, day 3 by Right.
  pane.SendText("3");
  ASSERT_TRUE(pane.WaitForText("AN XIV", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText("Fructidor", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Down"});
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(pane.WaitForText(Glyphs("\xB3 25 \xB3 26 \xB3"), kWaitMs)) << pane.Capture();
  pane.SendKeys({"Right"});
  pane.SendKeys({"Right"});
  pane.SendKeys({"Enter"});
  EXPECT_TRUE(pane.WaitForText("3 Brumaire AN I = 24/10/1792", kWaitMs)) << pane.Capture();

  pane.SendText("x");  // back to the menu, then out through the exit question
  ASSERT_TRUE(pane.WaitForText("ConvertRepublicanDate :", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Escape"});
  ASSERT_TRUE(pane.WaitForText("Pas de regrets ?", kWaitMs)) << pane.Capture();
  pane.SendKeys({"Enter"});
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir, kWaitMs)) << pane.Capture();
  teste2e::ExpectRestored(pane, dir);
  EXPECT_EQ(teste2e::FinishShell(pane).status, 0);
}

}  // namespace
