// The site builder's screen, cell by cell, as it leaves it: the suite's frame with its own step
// name, and the progress window in the export's style with the last person counted.
#include "site/site_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/screen.h"
#include "site/build_site.h"
#include "tests/support/database_writer.h"
#include "tests/support/fatal_capture.h"
#include "tests/support/gedcom_txt_lines.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_dir.h"
#include "tools/progress_window.h"
#include "tools/text_fields.h"

namespace {

using platform::GetCell;

std::string Text(int row, int first, int last) {
  std::string s;
  for (int c = first; c <= last; ++c) s.push_back(static_cast<char>(GetCell(row, c).ch));
  return s;
}

void RunWith(const std::vector<testsite::Line>& lines) {
  testdb::TempDir dir;
  testdb::WriteBytes(dir.File("GEDCOM.txt"), testsite::GedcomTxtText(lines));
  testdb::ScopedChdir in(dir.path);
  test_support::ResetProgramState();
  testdb::FatalCapture capture;
  PaintSiteScreen(false);
  BuildSite(SiteRequest{}, ShowPersonProgress);
}

TEST(SiteScreen, TheFrameAnnouncesTheStepAndTheWindowCountsThePersons) {
  std::vector<testsite::Line> lines(3);
  lines[0].name1 = "MARTIN", lines[0].name2 = "Marie";
  lines[1].name1 = "DURAND", lines[1].name2 = "Jean";
  lines[2].name1 = "BLANC", lines[2].name2 = "Luc";
  RunWith(lines);
  EXPECT_EQ(Text(1, 1, 80), "\xb2 " + std::string(30, ' ') +
                                "Cr\x82"
                                "ation du site" +
                                std::string(30, ' ') + " \xb2");
  EXPECT_EQ(GetCell(1, 40).attr, 0xF9);  // blinking, as every step's name
  EXPECT_EQ(Text(25, 1, 80), "\xb2 " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                                 std::string(25, ' ') + " \xb2");
  EXPECT_EQ(Text(4, 4, 77), "\xda" + std::string(26, '\xc4') + " OPERATIONS EN COURS " +
                                std::string(25, '\xc4') + "\xbf");
  EXPECT_EQ(Text(6, 32, 49), "Lecture GEDCOM.txt");
  EXPECT_EQ(Text(8, 5, 76), std::string(23, ' ') +
                                "Cr\x82"
                                "ation des pages du site" +
                                std::string(23, ' '));
  EXPECT_EQ(Text(9, 31, 51), "en cours patience ...");
  EXPECT_EQ(Text(11, 4, 77), "\xc3" + std::string(72, '\xc4') + "\xb4");
  EXPECT_EQ(Text(16, 15, 66), std::string(13, ' ') +
                                  "Personnes trait\x82"
                                  "es : 3 / 3" +
                                  std::string(13, ' '));
  EXPECT_EQ(Text(18, 7, 74), std::string(68, '\xdb'));
  EXPECT_EQ(GetCell(18, 7).attr, 0x71);
  // The last entry written: the last person in index order.
  EXPECT_EQ(Text(13, 15, 66), std::string(20, ' ') + "MARTIN Marie" + std::string(20, ' '));
}

TEST(SiteScreen, WithTheTreeFileTheWindowSaysItIsReadToo) {
  test_support::ResetProgramState();
  PaintSiteScreen(true);
  EXPECT_EQ(Text(6, 24, 58), "Lecture GEDCOM.sqlite et GEDCOM.txt");
}

TEST(SiteScreen, NoPersonsLeaveTheWindowWithAnEmptyBarAndNoCounter) {
  RunWith({});
  EXPECT_EQ(Text(6, 32, 49), "Lecture GEDCOM.txt");
  EXPECT_EQ(Text(16, 5, 76), std::string(72, ' '));
  EXPECT_EQ(Text(18, 7, 74), std::string(68, '\xb0'));
  EXPECT_EQ(GetCell(18, 7).attr, 0x78);
}

// With no room below the screen, the window's upper part says what was made and where: the
// texts in code page 437, a path too long for the window cut at its start.
TEST(SiteScreen, TheWindowCanTellWhereTheSiteIs) {
  RunWith({});
  const std::string long_path = "/home/" + std::string(80, 'r') + "/g\xc3\xa9n\xc3\xa9" +
                                "alogie/site/index.html";  // UTF-8, as the file system gives it
  ShowSiteMade("2 personnes, 1 famille", "/tmp/site/index.html", "", "", "");
  EXPECT_EQ(Text(5, 5, 76), std::string(72, ' '));
  EXPECT_EQ(Text(6, 5, 76), CenterText("Site cr\x82\x82 : 2 personnes, 1 famille", 72));
  EXPECT_EQ(Text(7, 5, 76), CenterText("/tmp/site/index.html", 72));
  for (int row : {8, 9, 10}) EXPECT_EQ(Text(row, 5, 76), std::string(72, ' ')) << row;
  EXPECT_EQ(GetCell(6, 40).attr, 0x70);
  // The frame and the rest of the window stay.
  EXPECT_EQ(Text(4, 4, 4), "\xda");
  EXPECT_EQ(Text(11, 4, 77), "\xc3" + std::string(72, '\xc4') + "\xb4");

  ShowSiteMade("3 personnes, 2 familles", long_path, long_path + "-confidentialite.txt",
               "/tmp/.site.Ab12Cd",
               "/tmp/.site.Ab12Cd/personnes/0a/id-I" + std::string(40, '1') +
                   ".html n'a pas pu être supprimé (accès refusé)");
  EXPECT_EQ(Text(7, 5, 76),
            "..." + std::string(42, 'r') + "/g\x82n\x82" + "alogie/site/index.html");
  EXPECT_EQ(Text(8, 5, 76), "Confidentialit\x82 : ..." + std::string(4, 'r') + "/g\x82n\x82" +
                                "alogie/site/index.html-confidentialite.txt");
  EXPECT_EQ(Text(9, 5, 76), CenterText("L'ancien site reste dans /tmp/.site.Ab12Cd", 72));
  const std::string because = "/tmp/.site.Ab12Cd/personnes/0a/id-I" + std::string(40, '1') +
                              ".html n'a pas pu \x88tre supprim\x82 (acc\x8as refus\x82)";
  EXPECT_EQ(Text(10, 5, 76), "..." + because.substr(because.size() - 69));
}

}  // namespace
