// ChooseOutputDevice answered through its alerts, as a user would answer them.
#include "tools/output_device.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scripted_input.h"
#include "tests/support/toolkit_fixture.h"
#include "ui/windows.h"

namespace {

using test_support::Check;
using test_support::Click;
using test_support::InputStep;
using test_support::Key;
using test_support::ScreenText;

// A case holds the answers given to the alerts and what the caller must find afterwards in both
// reference arguments and the return value: -1 when a device was chosen, 0 when the user backed
// out.
struct DeviceCase {
  const char* name;
  std::vector<InputStep> steps;
  std::string device;
  std::string line_end;
  int16_t result;
};

// GoogleTest uses this overload to print the parameter, so failures name the case.
void PrintTo(const DeviceCase& c, std::ostream* os) {
  *os << c.name;
}

class ChooseOutputDeviceTest : public test_support::ToolkitTest,
                               public ::testing::WithParamInterface<DeviceCase> {};

// Backing out of the first alert keeps the old device, but backing out of the second leaves
// "LPT1:" behind with result 0. The return value, not the device, therefore tells whether a choice
// was made.
TEST_P(ChooseOutputDeviceTest, SetsDeviceLineEndAndResult) {
  test_support::PaintPattern();
  test_support::StartScript(GetParam().steps);
  // Both arguments start with values the function would not produce, so an argument left alone can
  // be told from one that was set. The line end becomes "\r\n" even on Escape.
  std::string device = "PRECEDENT";
  std::string line_end = "xx";
  // The file name is the last argument followed by the one before it: "C:\GEDCOM\" and "LISTE.TXT"
  // give "C:\GEDCOM\LISTE.TXT".
  EXPECT_EQ(ChooseOutputDevice(device, line_end, "Liste", "LISTE.TXT", "C:\\GEDCOM\\"),
            GetParam().result);
  EXPECT_EQ(device, GetParam().device);
  EXPECT_EQ(line_end, GetParam().line_end);
  // No step left over means that the expected number of alerts came up; a missing second alert
  // would leave its answer unread.
  EXPECT_EQ(test_support::StepsLeft(), 0);
  EXPECT_TRUE(test_support::PatternIntact());
  EXPECT_EQ(NextFreeWindow(), 1);
}

// Taking the first list by value lets it be extended and returned without touching the caller's.
// It joins single keys with the several steps of a Click.
std::vector<InputStep> Then(std::vector<InputStep> a, const std::vector<InputStep>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// First alert: "Imprimante" 22-35, "Fichier" 37-47, "Annuler" 49-59 on row 15; second alert:
// "Oui" 26-32, "Non" 36-42, "Annuler" 46-56; close box at row 10, columns 21-23.
INSTANTIATE_TEST_SUITE_P(
    Answers, ChooseOutputDeviceTest,
    ::testing::Values(
        DeviceCase{"printer_yes", {Key("\r"), Key("\r")}, "LPT1:", "\r\n", -1},
        DeviceCase{"printer_no", {Key("\r"), Key("\t"), Key("\r")}, "LPT1:", "\r", -1},
        DeviceCase{"printer_no_by_mouse", Then(Click(15, 25), Click(15, 38)), "LPT1:", "\r", -1},
        DeviceCase{"printer_then_escape", {Key("\r"), Key("\x1b")}, "LPT1:", "\r\n", 0},
        DeviceCase{"printer_then_cancel", Then({Key("\r")}, Click(15, 50)), "LPT1:", "\r\n", 0},
        DeviceCase{"file", {Key("\t"), Key("\r")}, "C:\\GEDCOM\\LISTE.TXT", "\r\n", -1},
        DeviceCase{"file_by_mouse", Click(15, 40), "C:\\GEDCOM\\LISTE.TXT", "\r\n", -1},
        DeviceCase{"escape", {Key("\x1b")}, "PRECEDENT", "\r\n", 0},
        DeviceCase{"close_box", Click(10, 22), "PRECEDENT", "\r\n", 0},
        DeviceCase{"cancel", {Key("\t"), Key("\t"), Key("\r")}, "PRECEDENT", "\r\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

using OutputDeviceTest = test_support::ToolkitTest;

TEST_F(OutputDeviceTest, AsksBothQuestionsUnderTheCallersTitle) {
  // A Check stands before each Enter, so the first sees the device question and the second the
  // line-end question, both under the title passed in.
  test_support::StartScript({Check([] {
                               EXPECT_EQ(ScreenText(10, 38, 44), " Liste ");
                               EXPECT_EQ(ScreenText(12, 30, 51), "P\x82riph\x82rique de sortie");
                             }),
                             Key("\r"), Check([] {
                               EXPECT_EQ(ScreenText(10, 38, 44), " Liste ");
                               EXPECT_EQ(ScreenText(12, 25, 57),
                                         "Retour chariot avec saut de ligne");
                               EXPECT_EQ(ScreenText(15, 26, 32), "< Oui >");
                             }),
                             Key("\r")});
  std::string device, line_end;
  EXPECT_EQ(ChooseOutputDevice(device, line_end, "Liste", "", ""), -1);
}

TEST_F(OutputDeviceTest, EmptyHeadAndTailGiveAnEmptyFileName) {
  // One Tab moves from "Imprimante" to "Fichier". The old device is replaced by an empty name, and
  // the choice still counts as made.
  test_support::StartScript({Key("\t"), Key("\r")});
  std::string device = "PRECEDENT", line_end;
  EXPECT_EQ(ChooseOutputDevice(device, line_end, "Liste", "", ""), -1);
  EXPECT_EQ(device, "");
}

TEST_F(OutputDeviceTest, CancelsWhenNoWindowIsFree) {
  // With windows 1 to 10 taken, no alert can open. The result is that of a cancel: the device
  // stays, yet the line end has already been set to "\r\n".
  for (int w = 1; w <= 10; ++w) OpenWindow(w, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 0, 4, "");
  test_support::StartScript({});
  std::string device = "PRECEDENT", line_end;
  EXPECT_EQ(ChooseOutputDevice(device, line_end, "Liste", "B", "A"), 0);
  EXPECT_EQ(device, "PRECEDENT");
  EXPECT_EQ(line_end, "\r\n");
}

}  // namespace
