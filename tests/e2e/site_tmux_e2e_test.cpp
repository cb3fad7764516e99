// The site builder in a real terminal (a tmux pane), as the suite's next program: the export
// hands over to it, it carries on the suite's screen with its own step name and progress
// window, then gives the terminal back with one line that says where the site is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/next_program.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/text_fields.h"

namespace {

using testtmux::Columns;
using testtmux::Glyphs;
using testtmux::TmuxSession;

using teste2e::CommandRecordingModes;
using teste2e::ExpectRestored;
using teste2e::FinishShell;
using teste2e::kEnv;
using teste2e::kWaitMs;
using teste2e::WaitForProgramEnd;

class SiteInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  testdb::TempDir dir_;
};

// A 100 x 30 pane: the 80 x 25 screen from row 3 and column 11, the row below it free.
constexpr int kRowOffset = 2, kColOffset = 10;

TEST_F(SiteInTerminal, TheExportHandsOverAndTheSiteBuilderCarriesOnTheSuitesScreen) {
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir_.path, db.persons, db.families);
  testdb::InstallSiteBuilder(dir_.path);
  TmuxSession tmux(100, 30, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  const std::vector<std::string> lines = tmux.Lines();
  ASSERT_EQ(lines.size(), 30u);
  auto row = [&](int r) { return Columns(lines[r - 1 + kRowOffset], kColOffset + 1, 80); };

  const std::string shade = Glyphs("\xb2");
  EXPECT_EQ(row(1), shade + " " + std::string(30, ' ') +
                        Glyphs("Cr\x82"
                               "ation du site") +
                        std::string(30, ' ') + " " + shade);
  EXPECT_EQ(row(25), shade + " " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                         std::string(25, ' ') + " " + shade);
  EXPECT_EQ(Columns(row(4), 4, 74), Glyphs("\xda" + std::string(26, '\xc4')) +
                                        " OPERATIONS EN COURS " +
                                        Glyphs(std::string(25, '\xc4') + "\xbf"));
  EXPECT_EQ(Columns(row(6), 32, 18), "Lecture GEDCOM.txt");
  // The export's lines are gone: the window is the site builder's own.
  EXPECT_EQ(Columns(row(8), 5, 72), std::string(23, ' ') +
                                        Glyphs("Cr\x82"
                                               "ation des pages du site") +
                                        std::string(23, ' '));
  EXPECT_EQ(Columns(row(16), 15, 52), std::string(12, ' ') +
                                          Glyphs("Personnes trait\x82"
                                                 "es : 32 / 32") +
                                          std::string(12, ' '));
  EXPECT_EQ(Columns(row(18), 7, 68), Glyphs(std::string(68, '\xdb')));
  // The last entry written: the last person in index order.
  EXPECT_EQ(TrimTrailingSpaces(Columns(row(13), 15, 52)),
            std::string(18, ' ') + "ROUSSEAU H" + Glyphs("\x82") + "l" + Glyphs("\x8a") + "ne");

  // Under the screen, one line says where the site is (it may wrap in the pane).
  const std::string site = std::filesystem::canonical(dir_.path).string() + "/site";
  const std::string last_column = Columns(lines[kRowOffset + 25], 100, 1);
  const bool wrapped = !last_column.empty() && last_column != " ";
  const std::string below =
      wrapped ? lines[kRowOffset + 25] + TrimTrailingSpaces(lines[kRowOffset + 26])
              : TrimTrailingSpaces(lines[kRowOffset + 25]);
  EXPECT_EQ(below, "Site créé : " + site + "/index.html (32 personnes, 14 familles)");
  EXPECT_TRUE(std::filesystem::is_regular_file(site + "/index.html"));
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(FinishShell(tmux).status, 0);
}

// In a terminal of exactly 80 x 25 there is no row below the screen: the closing line would
// cover the suite's title and its line end scroll the whole screen. The window tells it instead,
// and the frame stays whole.
TEST_F(SiteInTerminal, AtExactly80x25TheChainEndsWithTheFrameWhole) {
  const auto db = testdb::SampleFamily();
  testdb::WriteDatabase(dir_.path, db.persons, db.families);
  testdb::InstallSiteBuilder(dir_.path);
  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  const std::vector<std::string> lines = tmux.Lines();
  ASSERT_EQ(lines.size(), 25u);
  const std::string shade = Glyphs("\xb2");
  EXPECT_EQ(lines[0], shade + " " + std::string(30, ' ') +
                          Glyphs("Cr\x82"
                                 "ation du site") +
                          std::string(30, ' ') + " " + shade);
  EXPECT_EQ(lines[24], shade + " " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                           std::string(25, ' ') + " " + shade);
  // Nothing moved: the window's rows where they were drawn.
  EXPECT_EQ(Columns(lines[3], 4, 74), Glyphs("\xda" + std::string(26, '\xc4')) +
                                          " OPERATIONS EN COURS " +
                                          Glyphs(std::string(25, '\xc4') + "\xbf"));
  EXPECT_EQ(TrimTrailingSpaces(Columns(lines[15], 15, 52)),
            std::string(12, ' ') + Glyphs("Personnes trait\x82"
                                          "es : 32 / 32"));
  EXPECT_EQ(Columns(lines[17], 7, 68), Glyphs(std::string(68, '\xdb')));
  // The window's upper part says what was made and where.
  auto centred = [](const std::string& text) {
    const size_t before = (72 - text.size()) / 2;
    return std::string(before, ' ') + text + std::string(72 - before - text.size(), ' ');
  };
  EXPECT_EQ(Columns(lines[5], 5, 72),
            Glyphs(centred("Site cr\x82\x82 : 32 personnes, 14 familles")));
  std::string index = std::filesystem::canonical(dir_.path).string() + "/site/index.html";
  if (index.size() > 72) index = "..." + index.substr(index.size() - 69);
  EXPECT_EQ(Columns(lines[6], 5, 72), centred(index));
  EXPECT_EQ(Columns(lines[8], 5, 72), std::string(72, ' ')) << "the running text is gone";
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.File("site/index.html")));
  // The cursor waits on the last row, for the shell's prompt.
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "24,0");
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(FinishShell(tmux).status, 0);
}

TEST_F(SiteInTerminal, ABadLineIsReportedOnTheScreenAndEndsWithStatusOne) {
  testdb::WriteBytes(dir_.File("GEDCOM.txt"), std::string(972, ' ') + "\n");
  TmuxSession tmux(100, 30, CommandRecordingModes("", "", GEDCOM_SITE_BINARY), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  // The band in French, its prompt too.
  ASSERT_TRUE(tmux.WaitForText("Appuyez sur une touche pour revenir au système", kWaitMs))
      << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("GEDCOM.txt est mal formé, ligne 1 : 972 caractères terminés"),
            std::string::npos)
      << tmux.Capture();
  EXPECT_FALSE(WaitForProgramEnd(dir_, 300)) << "it must wait for the key";
  tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_FALSE(std::filesystem::exists(dir_.File("site")));
  EXPECT_EQ(FinishShell(tmux).status, 1);
}

}  // namespace
