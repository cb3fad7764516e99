// The file picker as the user meets it on the in-memory screen: the first display, typed
// specifications, the focus order and default marks, the options, the information alert,
// opening directories and drives, the chosen file, and the place it leaves behind.
#include "tools/file_picker.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/dos/dos_drive.h"
#include "platform/terminal/input.h"
#include "tests/tools/file_picker_fixture.h"
#include "tools/disk_directory.h"
#include "tools/file_picker_internal.h"
#include "tools/text_fields.h"
#include "ui/windows.h"

namespace picker_test {
namespace {

using test_support::AttrAt;
using test_support::Check;
using test_support::Click;
using test_support::Key;
using test_support::ScreenText;

// A.TXT (100 bytes), README (1234 bytes) and SUB holding INNER.TXT (1 byte) show as the lines
// A.TXT, README, "..", SUB, [A:], [C:].
class SmallTree : public FilePickerTest {
 protected:
  // The base SetUp runs first because the calls to tree() rely on the fixture it prepares. The
  // current directory is read last, so start_cwd_ is the place in force just before a test opens
  // the dialog.
  void SetUp() override {
    FilePickerTest::SetUp();
    tree().MakeFile("A.TXT", 100);
    tree().MakeFile("README", 1234);
    // Sizes and times are fixed because the chosen file comes back as a text line holding both.
    // README must read "1234  07/03/95 13:05" there, day before month and a two-digit year.
    tree().SetTime("README", 1995, 3, 7, 13, 5, 0);
    tree().MakeDir("SUB");
    tree().MakeFile("SUB/INNER.TXT", 1);
    tree().SetTime("SUB/INNER.TXT", 2000, 12, 31, 23, 59, 0);
    start_cwd_ = HostCwd();
  }
  // Tests compare this with HostCwd() after Pick returns, since the dialog changes directory while
  // the user walks through the tree.
  std::string start_cwd_;
};

TEST_F(SmallTree, FirstDisplayListsButShowsTheListOnlyWhenTheFieldIsLeft) {
  // Pick takes this variable as input and writes the final specification back into it, even when
  // the dialog is cancelled, so the test looks at it again at the end.
  std::string specification = Dir() + "\\*.*";  // what the dialog rebuilds from it
  // Steps are consumed in order while the dialog runs. A Check is not a key: its function runs at
  // that point of the script, with the dialog still on screen, so screen expectations have to sit
  // inside one.
  const std::string result = Pick(
      specification, {Check([&] {
                        EXPECT_NE(ScreenText(4, 11, 70).find(" Fichier "), std::string::npos);
                        EXPECT_EQ(ScreenText(4, 11, 13), "[\xFE]") << "the close box";
                        EXPECT_EQ(FieldText(), Dir() + "\\*.*");
                        // While the edit field has the focus, the list and the options stay blank
                        // although the directory has already been read. The scroll thumb at 1 is
                        // what shows of the listing.
                        EXPECT_TRUE(ListBlank());
                        EXPECT_TRUE(OptionsBlank());
                        EXPECT_EQ(ScreenText(kValiderRow, 58, 68), "< Valider >");
                        EXPECT_EQ(ScreenText(kAnnulerRow, 58, 68), "< Annuler >");
                        EXPECT_EQ(ArrowAttr(kValiderRow), kNormal);
                        EXPECT_EQ(ArrowAttr(kAnnulerRow), kNormal);
                        EXPECT_EQ(Thumb(), 1);
                      }),
                      Tab(), Check([&] {
                        // A cell is 14 columns wide: a blank, the name padded to 8, the dot with 3
                        // extension characters, and a blank. A name without extension, such as
                        // README, shows no dot.
                        EXPECT_EQ(Cell(1, 1), " A       .TXT ");
                        EXPECT_TRUE(CellSelected(1, 1));
                        EXPECT_EQ(Cell(2, 1), " README       ");
                        EXPECT_FALSE(CellSelected(2, 1));
                        EXPECT_EQ(Cell(3, 1), " ..           ");
                        EXPECT_EQ(Cell(4, 1), " SUB          ");
                        EXPECT_EQ(Cell(5, 1), " [A:]         ");
                        EXPECT_EQ(Cell(6, 1), " [C:]         ");
                        EXPECT_EQ(Cell(7, 1), std::string(14, ' ')) << "six lines, six rows";
                        EXPECT_EQ(Cell(1, 2), std::string(14, ' '));
                        // The screen holds DOS code page bytes, so \xFF is a blank-looking
                        // character that differs from a space, and \x82 below is the accented e.
                        // Comparing with plain spaces or UTF-8 text would fail.
                        EXPECT_EQ(ScreenText(kInfosRow, 58, 68), "<  Infos\xFF >");
                        EXPECT_EQ(ScreenText(kSortedRow, kCheckCol, kCheckCol + 7), "[ ] Tri\x82");
                        EXPECT_EQ(ScreenText(kLongRow, kCheckCol, kCheckCol + 7), "[ ] Long");
                        EXPECT_EQ(ScreenText(kAllRow, kCheckCol, kCheckCol + 7), "[ ] Tout");
                        // Leaving the field for the list makes "Valider" the default button, so
                        // its arrows change from normal to marked.
                        EXPECT_EQ(ArrowAttr(kValiderRow), kMarked);
                      }),
                      Escape()});
  // Escape gives an empty result, yet the specification is still the rebuilt full path. Window 0
  // being current again shows that the dialog closed its own window.
  EXPECT_EQ(result, "");
  EXPECT_EQ(specification, Dir() + "\\*.*");
  EXPECT_EQ(HostCwd(), start_cwd_);
  EXPECT_EQ(CurrentWindow(), 0);
}

struct TypedCase {
  const char* name;
  std::string typed;
  std::string shown;                   // the field afterwards, after the tree's directory
  std::vector<std::string> first_col;  // the list's first column, top down
};
// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the case name rather than a dump of the struct.
void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << c.name;
}

class TypedSpecification : public SmallTree, public ::testing::WithParamInterface<TypedCase> {
 protected:
  // B.TXT gives ".TXT" a second match, and VERYLONG.TEX is the exact name that "verylongname.text"
  // becomes after the cut, so that case has a file to list.
  void SetUp() override {
    SmallTree::SetUp();
    tree().MakeFile("B.TXT");
    tree().MakeFile("VERYLONG.TEX");
  }
};

// Enter in the field applies the text and fills the list. Field and cells are copied out while the
// dialog is open and compared after Pick has returned, when the screen no longer shows them.
TEST_P(TypedSpecification, IsAppliedOnEnter) {
  const TypedCase& c = GetParam();
  std::vector<std::string> first_col;
  std::string field;
  Pick(Steps({TypeIntoField(c.typed),
              {Enter(), Check([&] {
                 field = FieldText();
                 for (int row = 1; row <= 12; ++row) {
                   // Blank rows below the last line are skipped. substr(1, 12) drops the margin
                   // blank on both sides and leaves the 8 + 1 + 3 characters of the name.
                   const std::string cell = Cell(row, 1);
                   if (cell != std::string(14, ' ')) first_col.push_back(cell.substr(1, 12));
                 }
               }),
               Escape()}}));
  EXPECT_EQ(field, Dir() + c.shown);
  EXPECT_EQ(first_col, c.first_col);
}

// The order is the dialog's own: files first, then "..", then subdirectories, then drives. A
// pattern filters the files alone; the other three groups stay whatever is typed.
const std::vector<std::string> kEveryLine = {"A       .TXT", "B       .TXT", "README      ",
                                             "VERYLONG.TEX", "..          ", "SUB         ",
                                             "[A:]        ", "[C:]        "};

// The same typed text is followed into both the field and the list. "NOWHERE\SUB\" shows that a
// missing part is passed over and the next one still entered: INNER.TXT is listed. The closing
// lambda turns the case name into the test name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    FilePicker, TypedSpecification,
    ::testing::Values(
        TypedCase{"extension_only",
                  ".TXT",
                  "\\*.TXT",
                  {"A       .TXT", "B       .TXT", "..          ", "SUB         ", "[A:]        ",
                   "[C:]        "}},
        TypedCase{"star", "*", "\\*.*", kEveryLine}, TypedCase{"nothing", "", "\\*.*", kEveryLine},
        TypedCase{"long_name_cut_to_8_3",
                  "verylongname.text",
                  "\\VERYLONG.TEX",
                  {"VERYLONG.TEX", "..          ", "SUB         ", "[A:]        ", "[C:]        "}},
        TypedCase{"blanks_ignored_lower_case_upper_cased",
                  " a . t x t",
                  "\\A.TXT",
                  {"A       .TXT", "..          ", "SUB         ", "[A:]        ", "[C:]        "}},
        TypedCase{"relative_directory",
                  "sub\\*.txt",
                  "\\SUB\\*.TXT",
                  {"INNER   .TXT", "..          ", "[A:]        ", "[C:]        "}},
        TypedCase{"missing_directory_skipped",
                  "NOWHERE\\SUB\\",
                  "\\SUB\\*.*",
                  {"INNER   .TXT", "..          ", "[A:]        ", "[C:]        "}}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed paths go both ways: down into SUB, then up again with "..".
TEST_F(SmallTree, TypingDotDotGoesUp) {
  // Applying the first text moves the focus to the list, hence the ShiftTab back to the field
  // before the second text is typed. The second path is relative to SUB, where the first one led,
  // not to the start directory.
  std::string in_sub, back_up;
  Pick(Steps({TypeIntoField("sub\\*.*"),
              {Enter(), Check([&] { in_sub = FieldText(); }), ShiftTab()},
              TypeIntoField("..\\*.txt"),
              {Enter(), Check([&] { back_up = FieldText(); }), Escape()}}));
  EXPECT_EQ(in_sub, Dir() + "\\SUB\\*.*");
  EXPECT_EQ(back_up, Dir() + "\\*.TXT");
}

// The typed text comes first, then the three parts expected from it. An empty drive or directory
// means that the text named none.
struct PartsCase {
  std::string typed, drive, directory, name;
};

TEST(ParseSpecification, SplitsDriveDirectoryAndAn83Name) {
  // "c:" and "c:\" must stay distinct: the first leaves the directory empty, the second names the
  // root. In "A.B.C" the extension ends at the second dot, giving "A.B", while "ABCDEFGHIJ" is cut
  // to 8 characters and gets no extension. An empty name becomes "*.*".
  const PartsCase cases[] = {
      {"C:\\WORK\\DATA\\*.TXT", "C:", "\\WORK\\DATA", "*.TXT"},
      {"c:\\", "C:", "\\", "*.*"},
      {"c:", "C:", "", "*.*"},
      {"a:*.bas", "A:", "", "*.BAS"},
      {"\\*.*", "", "\\", "*.*"},
      {"..\\x", "", "..", "X"},  // a path starting with ".." goes up
      {"..\\*.txt", "", "..", "*.TXT"},
      {"..\\..\\.c", "", "..\\..", "*.C"},
      {".txt", "", "", "*.TXT"},  // a bare name starting with "." gets its "*"
      {"work\\", "", "WORK", "*.*"},
      {"work\\.c", "", "WORK", "*.C"},
      {"**", "", "", "*.*"},
      {"", "", "", "*.*"},
      {"ABCDEFGHIJ", "", "", "ABCDEFGH"},
      {"A.B.C", "", "", "A.B"},
      {"VERYLONGNAME.TEXT", "", "", "VERYLONG.TEX"},
      {" x y . z ", "", "", "XY.Z"},
  };
  for (const PartsCase& c : cases) {
    // The parser is called directly, without a screen or a tree, so these directories need not
    // exist.
    const picker::SpecificationParts parts = picker::ParseSpecification(c.typed);
    EXPECT_EQ(parts.drive, c.drive) << c.typed;
    EXPECT_EQ(parts.directory, c.directory) << c.typed;
    EXPECT_EQ(parts.name, c.name) << c.typed;
  }
}

// The default marks and the check box that has the focus, after each key.
struct FocusStep {
  InputStep key;
  // Zero serves as the sign for hidden options, so it cannot also stand for an expected arrow
  // attribute.
  uint8_t valider, annuler, infos;  // arrow attributes; infos 0: options hidden
  int focused_box_row;              // the check box with marked brackets, 0 for none
};

// Eight stops form a ring: field, list, three buttons, three check boxes. Eight Tabs return to the
// field and eight ShiftTabs run the ring backwards. "Valider" is marked with the focus on the list
// as well as on itself; on a check box no button is marked.
TEST_F(SmallTree, TabAndShiftTabRunTheFocusOrderAndTheMarksFollow) {
  const uint8_t N = kNormal, M = kMarked;
  const std::vector<FocusStep> order = {
      {Tab(), M, N, N, 0},                // edit field -> list
      {Tab(), M, N, N, 0},                // -> "Valider"
      {Tab(), N, M, N, 0},                // -> "Annuler"
      {Tab(), N, N, M, 0},                // -> " Infos"
      {Tab(), N, N, N, kSortedRow},       // -> "Trié"
      {Tab(), N, N, N, kLongRow},         // -> "Long"
      {Tab(), N, N, N, kAllRow},          // -> "Tout"
      {Tab(), N, N, 0, 0},                // -> edit field, options hidden
      {ShiftTab(), N, N, N, kAllRow},     // edit field -> "Tout"
      {ShiftTab(), N, N, N, kLongRow},    // -> "Long"
      {ShiftTab(), N, N, N, kSortedRow},  // -> "Trié"
      {ShiftTab(), N, N, M, 0},           // -> " Infos"
      {ShiftTab(), N, M, N, 0},           // -> "Annuler"
      {ShiftTab(), M, N, N, 0},           // -> "Valider"
      {ShiftTab(), M, N, N, 0},           // -> list
      {ShiftTab(), N, N, 0, 0},           // -> edit field
  };
  std::vector<InputStep> steps;
  for (size_t i = 0; i < order.size(); ++i) {
    const FocusStep& f = order[i];
    steps.push_back(f.key);
    // The step and its index are captured by value because the checks run inside Pick, after this
    // loop has ended. A reference to i would then be dangling.
    steps.push_back(Check([f, i] {
      EXPECT_EQ(ArrowAttr(kValiderRow), f.valider) << "step " << i;
      EXPECT_EQ(ArrowAttr(kAnnulerRow), f.annuler) << "step " << i;
      if (f.infos == 0) {
        EXPECT_TRUE(OptionsBlank()) << "step " << i;
      } else {
        EXPECT_EQ(ArrowAttr(kInfosRow), f.infos) << "step " << i;
      }
      // With the options hidden there are no check boxes on screen whose brackets could be
      // compared.
      if (f.infos == 0) return;
      for (int row : {kSortedRow, kLongRow, kAllRow})
        EXPECT_EQ(AttrAt(row, kCheckCol), row == f.focused_box_row ? kMarked : kNormal)
            << "step " << i << " box row " << row;
    }));
  }
  steps.push_back(Escape());
  EXPECT_EQ(Pick(steps), "");
}

TEST_F(SmallTree, EnterOnAnnulerCancelsAndEnterOnTheListOpensTheLine) {
  // From the field, three Tabs pass the list and "Valider" and stop on "Annuler". Enter there
  // gives the same empty result as Escape.
  EXPECT_EQ(Pick({Tab(), Tab(), Tab(), Enter()}), "");  // focus on "Annuler"
  // The result is the directory, a backslash and a fixed-width line: name padded to 8, a dot,
  // extension padded to 3, size right-aligned in 9, date, time and attributes. Unlike the list
  // cell, it keeps the dot when the extension is empty.
  EXPECT_EQ(Pick({Tab(), Down(), Enter()}), Dir() + "\\README  .        1234  07/03/95 13:05 .A");
  // Moving on to "Valider" keeps the line chosen in the list, so Enter on the button opens README
  // just as Enter on the list does.
  EXPECT_EQ(Pick({Tab(), Down(), Tab(), Enter()}),
            Dir() + "\\README  .        1234  07/03/95 13:05 .A")
      << "Enter on \"Valider\"";
}

TEST_F(SmallTree, ChoosingAFileInASubdirectoryReturnsItsLineAndRestoresTheDirectory) {
  std::string specification = "*.*";
  std::string field_in_sub;
  const std::string result = Pick(specification, Steps({{Tab()},
                                                        Repeat(Down(), 3),
                                                        {Enter(), Check([&] {
                                                           field_in_sub = FieldText();
                                                           EXPECT_EQ(Cell(1, 1), " INNER   .TXT ");
                                                           EXPECT_TRUE(CellSelected(1, 1));
                                                         }),
                                                         Enter()}}));
  EXPECT_EQ(field_in_sub, Dir("SUB") + "\\*.*");
  EXPECT_EQ(result, Dir("SUB") + "\\INNER   .TXT        1  31/12/00 23:59 .A");
  // The caller gets the directory of the chosen file back in the specification, although the
  // process itself returns to where it started. A relative "*.*" thus becomes a full path.
  EXPECT_EQ(specification, Dir("SUB") + "\\*.*");
  EXPECT_EQ(HostCwd(), start_cwd_);
  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
}

TEST_F(SmallTree, ParentLineGoesBackUp) {
  std::string specification = "SUB\\*.*";
  std::string field;
  // In SUB: INNER.TXT, "..", [A:], [C:].
  Pick(specification, {Tab(), Down(), Enter(), Check([&] { field = FieldText(); }), Escape()});
  EXPECT_EQ(field, Dir() + "\\*.*");
  EXPECT_EQ(HostCwd(), start_cwd_);
}

// Every way out leaves the drive and directory of the start, after a walk into SUB.
TEST_F(SmallTree, EveryWayOutRestoresTheStartDirectory) {
  const std::vector<std::vector<InputStep>> exits = {
      {Escape()},
      Click(4, 12),                                                          // the close box
      Click(kAnnulerRow, 62),                                                // "Annuler"
      {Tab(), Tab(), Enter()},                                               // Enter on "Annuler"
      {Enter()},                                                             // the file INNER.TXT
      {Tab(), Tab(), Tab(), Tab(), Tab(), Tab(), Tab(), Enter(), Escape()},  // "Tout" first
  };
  for (size_t i = 0; i < exits.size(); ++i) {
    // The passes share one process, so a directory left wrong by one exit would also be the start
    // of the next. The exit number in the messages shows where it began.
    Pick(Steps({{Tab()}, Repeat(Down(), 3), {Enter()}, exits[i]}));
    EXPECT_EQ(HostCwd(), start_cwd_) << "exit " << i;
    EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC) << "exit " << i;
    EXPECT_EQ(CurrentWindow(), 0) << "exit " << i;
  }
}

TEST_F(SmallTree, DriveLinesSelectTheDriveOrAlertAndStay) {
  std::string field_after_a, field_after_c;
  std::vector<std::string> list_after_a;
  bool alert_seen = false;
  const std::string result =
      Pick(Steps({{Tab()},
                  Repeat(Down(), 4),
                  {Enter()},  // [A:]: the drive has no disk
                  {Check([&] {
                     // The alert text is picked up in a flag and asserted after the run. \x88 is
                     // the code page byte for the e with circumflex.
                     alert_seen =
                         ScreenText(10, 21, 60).find("n'est pas pr\x88t") != std::string::npos;
                   }),
                   Tab(), Enter(),  // "Annuler"
                   Check([&] {
                     field_after_a = FieldText();
                     EXPECT_TRUE(CellSelected(5, 1)) << "the listing stays that of C:";
                     EXPECT_EQ(Cell(4, 1), " SUB          ");
                   }),
                   Down(), Enter(),  // [C:]: the current drive, nothing changes
                   Check([&] { field_after_c = FieldText(); }), Escape()}}));
  EXPECT_TRUE(alert_seen);
  EXPECT_EQ(field_after_a, Dir() + "\\*.*");
  EXPECT_EQ(field_after_c, Dir() + "\\*.*");
  EXPECT_EQ(result, "");
  EXPECT_EQ(platform::CurrentDrive(), platform::kDriveC);
}

// During editing, a click on "Annuler" gives up the text but leaves the dialog open: the field
// shows its former value, the options appear, and Escape is still needed to close. With the focus
// on the list the same click closes the dialog.
TEST_F(SmallTree, AnnulerWhileEditingDropsTheTypedText) {
  std::string field;
  bool options = false;
  Pick(Steps({TypeIntoField("xyz"),
              Click(kAnnulerRow, 62),
              {Check([&] {
                 field = FieldText();
                 options = !OptionsBlank();
               }),
               Escape()}}));
  EXPECT_EQ(field, Dir() + "\\*.*");
  EXPECT_TRUE(options);
}

TEST_F(SmallTree, ClickOnTheListWhileEditingAppliesAndClickOnTheFieldEditsAgain) {
  Pick(Steps({TypeIntoField("*.txt"),
              Click(kFirstListRow + 3, 20),
              {Check([&] {
                EXPECT_EQ(FieldText(), Dir() + "\\*.TXT");
                EXPECT_FALSE(OptionsBlank());
                EXPECT_EQ(Cell(1, 1), " A       .TXT ");
                EXPECT_TRUE(CellSelected(1, 1)) << "the click applied, it did not move";
              })},
              Click(kFieldRow, 20),
              {Check([&] {
                 EXPECT_TRUE(OptionsBlank());
                 EXPECT_EQ(ArrowAttr(kValiderRow), kNormal);
               }),
               test_support::ExtendedKey(platform::scan::kEnd), Key("\b"), Key("\b"), Key("\b"),
               Key("\b"), Key("\b"), Key("r"), Key("*"), Enter(), Check([&] {
                 // End puts the cursor behind "*.TXT" and five backspaces remove just those five
                 // characters, leaving the backslash. Typing "r*" then gives "R*": it is
                 // upper-cased, but no extension is added, and README matches.
                 EXPECT_EQ(FieldText(), Dir() + "\\R*");
                 EXPECT_EQ(Cell(1, 1), " README       ");
               }),
               Escape()}}));
}

// The information alert: interior rows 5-13 and columns 9-52 of the window, screen rows 9-17
// and columns 19-62, a line a row from row 10.
TEST_F(SmallTree, InfosAlertCountsFilesBytesAndSubdirectories) {
  // The rows are collected while the alert is up and compared once Pick has returned.
  std::vector<std::string> lines;
  uint8_t infos_arrow = 0, valider_arrow = 0;
  Pick(Steps({{Tab()},
              Click(kInfosRow, 62),
              {Check([&] {
                 for (int row = 10; row <= 14; ++row) lines.push_back(Trimmed(row, 19, 62));
                 // The buttons reach column 68 and the alert with its frame stops at column 63, so
                 // their right-hand arrow can still be read beside it.
                 infos_arrow = AttrAt(kInfosRow, 68);
                 valider_arrow = AttrAt(kValiderRow, 68);
                 EXPECT_NE(ScreenText(8, 18, 63).find(" Information "), std::string::npos);
                 EXPECT_EQ(Trimmed(17, 19, 62), "< OK >");
               }),
               Enter(), Check([&] {
                 // Closing the alert puts the default mark back on "Valider" and takes it off "
                 // Infos".
                 EXPECT_EQ(ArrowAttr(kValiderRow), kMarked);
                 EXPECT_EQ(AttrAt(kInfosRow, 68), kNormal);
               }),
               Escape()}}));
  // ASSERT stops the test here if a row is missing, since the lines below index the vector
  // directly.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(infos_arrow, kMarked) << "\" Infos\" has the default mark meanwhile";
  EXPECT_EQ(valider_arrow, kNormal);
  const std::string& first = lines[0];
  // The free space moves with whatever else writes to the disk: its layout is checked here.
  EXPECT_EQ(first.substr(0, 4), "C:  ");
  EXPECT_EQ(first.substr(first.size() - 14), " octets libres");
  // From position 4 on there may be digits and grouping dots, and the first other character must
  // be the blank that opens the 14 characters of " octets libres".
  EXPECT_EQ(first.find_first_not_of("0123456789.", 4), first.size() - 14) << first;
  // The rule is as long as the line above it, whatever number of digits the free space takes.
  EXPECT_EQ(lines[1], std::string(first.size(), '-'));
  EXPECT_EQ(lines[2], "Le r\x82pertoire actif contient 2 fichiers");
  // 100 + 1234 bytes make 1334, written with a dot between the thousands. INNER.TXT is not
  // counted, as it lies in SUB.
  EXPECT_EQ(lines[3], "pour un total de 1.334 octets");
  // The two subdirectories are SUB and "..": the parent line counts as one.
  EXPECT_EQ(lines[4], "ainsi que 2 sous-r\x82pertoires");
}

TEST_F(SmallTree, InfosAlertInTheSingular) {
  std::string specification = "SUB\\";
  std::vector<std::string> lines;
  // Four Tabs from the field pass the list, "Valider" and "Annuler" and stop on " Infos". Reading
  // starts at row 12, below the free space and the rule. In SUB the one subdirectory counted is
  // "..".
  Pick(specification, {Tab(), Tab(), Tab(), Tab(), Enter(), Check([&] {
                         for (int row = 12; row <= 14; ++row) lines.push_back(Trimmed(row, 19, 62));
                       }),
                       Enter(), Escape()});
  EXPECT_EQ(lines, (std::vector<std::string>{"Le r\x82pertoire actif contient 1 fichier",
                                             "pour un total de 1 octet",
                                             "ainsi que 1 sous-r\x82pertoire"}));
}

// The text is built from a hand-filled state, without opening the dialog. A first_directory of 1
// means that no file line comes before it, and count adds nothing beyond the drives, so files,
// bytes and subdirectories are 0. Zero takes the singular, as in French.
TEST_F(FilePickerTest, InformationTextForAnEmptyListing) {
  picker::State s;
  s.drive = "C:";
  s.count = static_cast<int16_t>(1 + CountDrives());  // [A:], [C:]: the root of an empty disk
  s.first_directory = 1;
  s.volume_label = "DONNEES";
  const std::string text = picker::InformationText(s);
  // The volume label follows the drive directly, and "|" starts a new line of the alert.
  EXPECT_EQ(text.substr(0, 10), "|C:DONNEES");
  EXPECT_NE(text.find("|Le r\x82pertoire actif contient 0 fichier|pour un total de 0 octet|"
                      "ainsi que 0 sous-r\x82pertoire"),
            std::string::npos)
      << text;
}

// Host names sort upper case first: B.TXT before a.txt, ZZ before aa.
class SortTree : public FilePickerTest {
 protected:
  // The names are chosen so that host order and sorted order differ for the files as well as for
  // the directories. Without that, the sorting test could not tell the two listings apart.
  void SetUp() override {
    FilePickerTest::SetUp();
    tree().MakeFile("B.TXT");
    tree().MakeFile("a.txt");
    tree().MakeDir("Zz");
    tree().MakeDir("aa");
  }
};

// This reads the live screen, so it has to be called from a Check while the dialog is open and the
// list is shown. Blank rows are dropped, so a short list gives a short vector.
std::vector<std::string> FirstColumn() {
  std::vector<std::string> names;
  for (int row = 1; row <= 12; ++row) {
    const std::string cell = Cell(row, 1);
    if (cell != std::string(14, ' ')) names.push_back(cell.substr(1, 12));
  }
  return names;
}

// Sorting works within the groups: files stay ahead of directories, ".." stays ahead of the other
// directories, and the drives stay last. Only A and B, and AA and ZZ, change places.
TEST_F(SortTree, TrieSortsFilesAndDirectoriesAndKeepsItsStateForTheNextCall) {
  std::vector<std::string> before, after, next_call;
  std::string box_next_call;
  // A click is a press step and a release step. They are written out here so that the list can be
  // read just before and just after them.
  Pick({Tab(), Check([&] { before = FirstColumn(); }), test_support::Mouse(kSortedRow, 62, true),
        test_support::Mouse(kSortedRow, 62, false), Check([&] {
          after = FirstColumn();
          EXPECT_EQ(ScreenText(kSortedRow, kCheckCol, kCheckCol + 7), "[X] Tri\x82");
          EXPECT_TRUE(CellSelected(1, 1)) << "the relisting starts again at line 1";
        }),
        Escape()});
  // The options live outside the dialog, so the second Pick opens with the box ticked and the list
  // sorted without any further click.
  EXPECT_TRUE(TheFilePickerOptions().sorted);
  Pick({Tab(), Check([&] {
          next_call = FirstColumn();
          box_next_call = ScreenText(kSortedRow, kCheckCol, kCheckCol + 7);
        }),
        Escape()});
  EXPECT_EQ(before, (std::vector<std::string>{"B       .TXT", "A       .TXT", "..          ",
                                              "ZZ          ", "AA          ", "[A:]        ",
                                              "[C:]        "}));
  EXPECT_EQ(after, (std::vector<std::string>{"A       .TXT", "B       .TXT", "..          ",
                                             "AA          ", "ZZ          ", "[A:]        ",
                                             "[C:]        "}));
  EXPECT_EQ(next_call, after);
  EXPECT_EQ(box_next_call, "[X] Tri\x82");
}

TEST_F(SortTree, SpaceOnACheckBoxTogglesItAndGivesTheFocusToTheList) {
  // Focus on "Long" (list, Valider, Annuler, Infos, Trié, Long), then Space.
  std::string box, first_row;
  // These start at 0 and are filled by the checks inside the script, so a check that never ran
  // would make the comparisons fail.
  uint8_t valider = 0, second_row = 0;
  Pick(Steps({Repeat(Tab(), 6),
              {Key(" "), Check([&] {
                 box = ScreenText(kLongRow, kCheckCol, kCheckCol + 7);
                 // The first 22 columns of a long row are the margin blank, the 12 characters of
                 // the name and the size right-aligned in 9; date and attributes follow.
                 first_row = LongRow(1).substr(0, 22);
                 valider = ArrowAttr(kValiderRow);
               }),
               Key(" "),  // on the list: down one line
               Check([&] { second_row = AttrAt(kFirstListRow + 1, kListCol); }), Escape()}}));
  EXPECT_EQ(box, "[X] Long");
  EXPECT_EQ(first_row, " B       .TXT        0");
  EXPECT_EQ(valider, kMarked) << "the focus is on the list";
  // The second Space moved the selection down instead of toggling the box again, which proves that
  // the first one handed the focus to the list.
  EXPECT_EQ(second_row, kSelected);
  EXPECT_TRUE(TheFilePickerOptions().long_layout);
}

// ".hidden" is a hidden file (HIDDEN~1) and ".git" a hidden directory (GIT~1).
class HiddenTree : public FilePickerTest {
 protected:
  void SetUp() override {
    FilePickerTest::SetUp();
    tree().MakeFile("A.TXT", 3);
    tree().MakeFile(".hidden", 5);
    tree().MakeDir(".git");
  }
};

// The hidden directory is listed with or without "Tout" and appears once, among the directories.
// The hidden file joins the files only when "Tout" is on.
TEST_F(HiddenTree, ToutListsHiddenFilesAndHiddenDirectoriesOnlyAsDirectories) {
  // The long layout is set in the options before the dialog opens, because the sizes and
  // attributes compared here are shown in that layout.
  TheFilePickerOptions().long_layout = true;
  std::vector<std::string> without, with;
  // The returned step keeps a reference to the vector it fills, so the vector has to outlive the
  // call to Pick that runs the step.
  const auto rows = [](std::vector<std::string>& out) {
    return Check([&out] {
      for (int row = 1; row <= 12; ++row) {
        // A long row has 42 columns. Columns 1-21 hold name and size and columns 39-40 two
        // attribute characters, so "HIDDEN~1", its 5 bytes and "HA" join into 23 characters. The
        // date between them is left out, as the tree does not fix it.
        const std::string text = LongRow(row);
        if (text != std::string(42, ' ')) out.push_back(text.substr(1, 21) + text.substr(39, 2));
      }
    });
  };
  Pick({Tab(), rows(without), test_support::Mouse(kAllRow, 62, true),
        test_support::Mouse(kAllRow, 62, false), rows(with), Escape()});
  EXPECT_EQ(without, (std::vector<std::string>{"A       .TXT        3.A", "..              [REP]..",
                                               "GIT~1           [REP]..", "[A:]                   ",
                                               "[C:]                   "}));
  EXPECT_EQ(with, (std::vector<std::string>{"A       .TXT        3.A", "HIDDEN~1            5HA",
                                            "..              [REP]..", "GIT~1           [REP]..",
                                            "[A:]                   ", "[C:]                   "}));
  EXPECT_TRUE(TheFilePickerOptions().all);
}

// A start directory removed while it is current has no path: the dialog says so, a path from
// the root still works, and closing goes back to the removed directory, not to where the walk
// arrived.
TEST_F(FilePickerTest, StartedInARemovedDirectoryItTellsWhyAndGoesBackThere) {
  tree().MakeDir("GONE");
  tree().Enter("GONE");
  // The directory is identified before it is removed. While it stays the current directory,
  // stat(".") still reaches it, although no path leads there any more.
  struct stat start {};
  ASSERT_EQ(stat(".", &start), 0);
  ASSERT_EQ(rmdir(tree().Path("GONE").c_str()), 0);
  std::string specification = "*.*";
  std::string field_at_start, field_at_root, alert;
  // The alert is already up before any key is sent: the first step reads it and Enter closes it.
  // Only then can the field be read.
  Pick(specification, Steps({{Check([&] { alert = Trimmed(10, 19, 62); }), Enter(),
                              Check([&] { field_at_start = FieldText(); })},
                             TypeIntoField("c:\\"),
                             {Enter(), Check([&] { field_at_root = FieldText(); }), Escape()}}));
  EXPECT_EQ(alert, "Le r\x82pertoire actif n'existe plus.");
  EXPECT_EQ(field_at_start, "C:*.*") << "no directory claimed that the list does not show";
  EXPECT_EQ(field_at_root, "C:\\*.*");
  // The specification reports where the walk arrived, the root, while the process goes back to
  // where it started; the two differ on purpose of the check below.
  EXPECT_EQ(specification, "C:\\*.*");
  struct stat now {};
  ASSERT_EQ(stat(".", &now), 0);
  // With no path left to compare, inode and device number together tell whether this is the same
  // directory.
  EXPECT_EQ(now.st_ino, start.st_ino) << "back in the removed directory";
  EXPECT_EQ(now.st_dev, start.st_dev);
}

TEST_F(FilePickerTest, NoFreeWindowReturnsEmptyAndChangesNothing) {
  // Taking windows 1 to 10 leaves none for the dialog. The pattern is painted afterwards, since
  // opening these windows draws on the screen and would spoil it.
  for (int w = 1; w <= 10; ++w) OpenWindow(w, 2, 2, 3, 3, 0, 7, 0, 7, 15, 0, 0, 0, 0, 4, "");
  test_support::PaintPattern();
  std::string specification = "*.TXT";
  // The script is empty because the dialog must give up before it asks for any input.
  EXPECT_EQ(Pick(specification, {}), "");
  EXPECT_EQ(specification, "*.TXT");
  EXPECT_TRUE(test_support::PatternIntact());
}

TEST_F(FilePickerTest, ScreenUnderTheDialogIsRestored) {
  test_support::PaintPattern();
  // Tab makes the dialog draw its list and options too, so the restored area covers more than the
  // first display.
  Pick({Tab(), Escape()});
  EXPECT_TRUE(test_support::PatternIntact());
}

}  // namespace
}  // namespace picker_test
