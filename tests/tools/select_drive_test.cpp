// Drive selection and its "not ready" alert, answered by scripted keys and clicks. Drive A:
// exists and never holds a disk, so its alert is the real one.
#include "tools/select_drive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos/dos_drive.h"
#include "tests/support/host_tree.h"
#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
#include "tools/disk_directory.h"
#include "ui/windows.h"

namespace {

using test_support::Check;
using test_support::Click;
using test_support::InputStep;
using test_support::Key;
using test_support::ScreenText;
using test_support::StartScript;

const std::string kAlertLine = "Le disque s\x82lectionn\x82 n'est pas pr\x88t";

class SelectDriveTest : public test_support::ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    platform::SelectCurrentDrive(platform::kDriveC);
  }
  void TearDown() override {
    platform::SelectCurrentDrive(platform::kDriveC);
    ToolkitTest::TearDown();
  }
  // The file picker's window: interior rows 5-21, columns 11-70 (width 60), so the alert lies
  // on interior rows 5-9 and columns 11-50: screen rows 9-13, columns 21-60.
  void OpenDialogWindow() {
    OpenWindow(1, 5, 11, 21, 70, 0, 7, 0, 7, 15, true, true, false, true, kBorderSingleShadow,
               "Fichier");
  }
  // A step that checks the alert is up, and counts how often it was seen.
  InputStep AlertShown(bool drive_a_selected = true) {
    return Check([this, drive_a_selected] {
      ++alerts_;
      EXPECT_EQ(ScreenText(8, 20, 20), "\xDA");
      EXPECT_EQ(ScreenText(8, 61, 61), "\xBF");
      EXPECT_NE(ScreenText(8, 21, 60).find(" Erreur "), std::string::npos);
      const int col = CentredColumn(21, 40, static_cast<int>(kAlertLine.size()));
      EXPECT_EQ(ScreenText(10, col, col + static_cast<int>(kAlertLine.size()) - 1), kAlertLine);
      EXPECT_EQ(ScreenText(13, 26, 40), "< Recommencer >");
      EXPECT_EQ(ScreenText(13, 45, 55), "< Annuler >");
      if (drive_a_selected) {
        EXPECT_EQ(platform::CurrentDrive(), platform::kDriveA) << "selected, then not ready";
      }
    });
  }
  int alerts_ = 0;
};

TEST_F(SelectDriveTest, EmptyFloppyDriveAlertsAndAnnulerGivesThePreviousDriveBack) {
  OpenDialogWindow();
  std::string drive = "a:";
  StartScript({AlertShown(), Key("\t"), Key("\r")});
  EXPECT_EQ(SelectDrive(drive), 0);
  EXPECT_EQ(alerts_, 1);
  EXPECT_EQ(drive, "C:");
  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
  EXPECT_EQ(CurrentWindow(), 1) << "the alert is gone";
}

TEST_F(SelectDriveTest, RecommencerTriesAgainAsOftenAsAsked) {
  OpenDialogWindow();
  std::string drive = "A:";
  std::vector<InputStep> steps = {AlertShown(), Key("\r"), AlertShown(), Key("\r"), AlertShown()};
  for (const InputStep& s : Click(13, 48)) steps.push_back(s);  // on "Annuler"
  StartScript(steps);
  EXPECT_EQ(SelectDrive(drive), 0);
  EXPECT_EQ(alerts_, 3);
  EXPECT_EQ(drive, "C:");
  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
}

TEST_F(SelectDriveTest, EscapeAndTheCloseBoxCancelToo) {
  OpenDialogWindow();
  for (const std::vector<InputStep>& answer : {std::vector<InputStep>{Key("\x1b")}, Click(8, 22)}) {
    std::string drive = "A:";
    std::vector<InputStep> steps = {AlertShown()};
    steps.insert(steps.end(), answer.begin(), answer.end());
    StartScript(steps);
    EXPECT_EQ(SelectDrive(drive), 0);
    EXPECT_EQ(drive, "C:");
    EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
  }
  EXPECT_EQ(alerts_, 2);
}

TEST_F(SelectDriveTest, NoDriveLetterOrAnInvalidDriveAlertsAsWell) {
  OpenDialogWindow();
  for (const char* name : {"Q:", "1:", "b"}) {
    std::string drive = name;
    StartScript({AlertShown(/*drive_a_selected=*/false), Key("\x1b")});
    EXPECT_EQ(SelectDrive(drive), 0) << name;
    EXPECT_EQ(drive, "C:") << name;
    EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC) << name;
  }
  EXPECT_EQ(alerts_, 3);
}

TEST_F(SelectDriveTest, ReadyDriveIsSelectedWithoutAnAlert) {
  OpenDialogWindow();
  for (const char* name : {"c:", "C:\\WORK", "c", ""}) {
    std::string drive = name;
    StartScript({});  // any wait would fail the test
    EXPECT_EQ(SelectDrive(drive), -1) << name;
    EXPECT_EQ(drive, "C:") << name;
    EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
  }
}

// The drive is ready even when its current directory was removed and has no path any more.
TEST_F(SelectDriveTest, ADriveWhoseDirectoryWasRemovedIsReady) {
  OpenDialogWindow();
  HostTree tree;
  tree.MakeDir("GONE");
  tree.Enter("GONE");
  ASSERT_EQ(rmdir(tree.Path("GONE").c_str()), 0);
  for (const char* name : {"C:", ""}) {
    std::string drive = name;
    StartScript({});  // any wait would fail the test
    EXPECT_EQ(SelectDrive(drive), -1) << name;
    EXPECT_EQ(drive, "C:") << name;
  }
}

TEST_F(SelectDriveTest, WithoutAWindowTheAlertCannotShowAndCancels) {
  std::string drive = "A:";
  StartScript({});
  EXPECT_EQ(SelectDrive(drive), 0);
  EXPECT_EQ(drive, "C:");
  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
}

TEST_F(SelectDriveTest, AlertInWindowIsPlacedFromTheWindowsInterior) {
  OpenDialogWindow();
  StartScript({Check([] {
                 // Interior rows 5-13 and columns 9-52 of the window: screen 9-17, 19-62.
                 EXPECT_EQ(ScreenText(8, 18, 18), "\xDA");
                 EXPECT_EQ(ScreenText(18, 63, 63), "\xD9");
                 EXPECT_NE(ScreenText(10, 19, 62).find("Un"), std::string::npos);
               }),
               Key("\r")});
  EXPECT_EQ(ShowAlertInWindow(4, "|Un", 5, 9, 13, 52, "", "", "", "Information"), 1);
  CloseWindow(1);
  StartScript({});
  EXPECT_EQ(ShowAlertInWindow(4, "|Un", 5, 9, 13, 52, "", "", "", "Information"), 0);
}

}  // namespace
