// The program in a real terminal (a tmux pane): what the user sees, what a key press or Ctrl-C
// does, and the terminal's state once the program has gone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/next_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"
#include "tools/text_fields.h"

namespace {

using testtmux::Columns;
using testtmux::Glyphs;
using testtmux::ShellQuote;
using testtmux::TmuxSession;

using teste2e::CommandRecordingModes;
using teste2e::ExpectOwnModes;
using teste2e::ExpectRestored;
using teste2e::FinishShell;
using teste2e::kEnv;
using teste2e::kWaitMs;
using teste2e::WaitForProgramEnd;

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  testdb::TempDir dir_;
};

TEST_F(TerminalTest, FatalReportWaitsForAKeyThenExitsWithStatusOneAndRestores) {
  TmuxSession tmux(100, 30, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("File not found: GEDCOM.INX is not in"), std::string::npos)
      << tmux.Capture();
  ExpectOwnModes(tmux);
  EXPECT_FALSE(WaitForProgramEnd(dir_, 300)) << "it must wait for the key";

  tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  // The screen stays as it was, and the cursor waits on the row below the 80 x 25 area.
  EXPECT_NE(tmux.Capture().find("Hit any key to return to system"), std::string::npos);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "27,0");
  const testtmux::PaneExit exit = FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 1) << "signal " << exit.signal;
}

TEST_F(TerminalTest, EscapeKeyAlsoEndsTheFatalWait) {
  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"Escape"});  // alone: a key after the idle timeout, not a sequence start
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "24,0");  // no row below: the last one
  const testtmux::PaneExit exit = FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 1) << "signal " << exit.signal;
}

TEST_F(TerminalTest, KeysComeFromTheTerminalWhenStandardInputIsRedirected) {
  TmuxSession tmux(80, 25, CommandRecordingModes("", " </dev/null"), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  ExpectOwnModes(tmux);
  tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(FinishShell(tmux).status, 1);
}

TEST_F(TerminalTest, MouseReportsAreNotTakenForKeys) {
  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  tmux.SendBytes("\x1b[<35;10;5M\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<64;10;5M");
  EXPECT_FALSE(WaitForProgramEnd(dir_, 500)) << "a mouse report ended the wait";
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  const testtmux::PaneExit exit = FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 1) << "signal " << exit.signal;
}

TEST_F(TerminalTest, CtrlCWhileWaitingRestoresTheTerminalAndEndsBySignal) {
  // The shell traps SIGINT so that it survives to report; the program gets the default action.
  TmuxSession tmux(80, 25, CommandRecordingModes("trap : INT; "), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  ExpectOwnModes(tmux);
  tmux.SendKeys({"C-c"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_NE(tmux.Capture().find("Hit any key to return to system"), std::string::npos);
  const testtmux::PaneExit exit = FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.status, 128 + 2) << "not ended by SIGINT";
}

TEST_F(TerminalTest, CtrlCEndsTheProgramItselfBySignal) {
  TmuxSession tmux(80, 25, "exec " + ShellQuote(GEDCOM_TXT_BINARY), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  tmux.SendKeys({"C-c"});
  const testtmux::PaneExit exit = tmux.WaitForExit(kWaitMs);
  ASSERT_TRUE(exit.dead);
  EXPECT_EQ(exit.signal, 2);
  EXPECT_EQ(tmux.Format("#{mouse_any_flag} #{mouse_sgr_flag} #{wrap_flag}"), "0 0 1");
}

TEST_F(TerminalTest, ResizeRedrawsTheScreenCentredInTheNewSize) {
  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  const std::string step_row = tmux.Lines().at(0);
  ASSERT_NE(step_row.find("Temporaires"), std::string::npos) << step_row;

  tmux.Resize(100, 30);
  const std::string centred = std::string(10, ' ') + step_row + std::string(10, ' ');
  bool redrawn = false;
  for (int waited = 0; waited < kWaitMs && !redrawn; waited += 20) {
    const std::vector<std::string> lines = tmux.Lines();
    // The border area is erased in its colour: a blank row, blank columns either side.
    redrawn = lines.size() == 30 && TrimTrailingSpaces(lines[0]).empty() &&
              TrimTrailingSpaces(lines[2]) == TrimTrailingSpaces(centred);
    if (!redrawn) usleep(20 * 1000);
  }
  EXPECT_TRUE(redrawn) << tmux.Capture();

  tmux.Resize(60, 20);  // smaller: the top-left part, clipped
  bool clipped = false;
  for (int waited = 0; waited < kWaitMs && !clipped; waited += 20) {
    const std::vector<std::string> lines = tmux.Lines();
    clipped = lines.size() == 20 && lines[0] == Columns(step_row, 1, 60);
    if (!clipped) usleep(20 * 1000);
  }
  EXPECT_TRUE(clipped) << tmux.Capture();
  tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(tmux.Format("#{cursor_y},#{cursor_x}"), "19,0");
  EXPECT_EQ(FinishShell(tmux).status, 1);
}

TEST_F(TerminalTest, CtrlZGivesTheTerminalBackAndFgTakesItAgainWithAFullRedraw) {
  // An interactive shell with job control, as a user would have.
  TmuxSession tmux(100, 30, "PS1='$ ' exec sh -i", dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("$", kWaitMs)) << tmux.Capture();
  tmux.SendText(ShellQuote(GEDCOM_TXT_BINARY));
  tmux.SendKeys({"Enter"});
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  ExpectOwnModes(tmux);

  tmux.SendKeys({"C-z"});
  ASSERT_TRUE(tmux.WaitForText("Stopped", kWaitMs)) << tmux.Capture();
  EXPECT_EQ(tmux.Format("#{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{wrap_flag}"),
            "1 0 0 1");
  tmux.SendText("stty -a > modes-stopped.txt");
  tmux.SendKeys({"Enter"});
  tmux.SendText("fg");
  tmux.SendKeys({"Enter"});
  // The whole terminal is drawn again: the shell's lines under the screen are border again.
  for (int waited = 0; waited < kWaitMs && tmux.Capture().find("Stopped") != std::string::npos;
       waited += 20)
    usleep(20 * 1000);
  EXPECT_EQ(tmux.Capture().find("Stopped"), std::string::npos) << tmux.Capture();
  EXPECT_NE(tmux.Capture().find("Hit any key to return to system"), std::string::npos);
  ExpectOwnModes(tmux);
  const std::string stopped = testdb::ReadBytes(dir_.File("modes-stopped.txt"));
  EXPECT_NE(stopped.find(" icanon"), std::string::npos) << stopped;
  EXPECT_NE(stopped.find(" echo "), std::string::npos) << stopped;

  tmux.SendKeys({"x"});  // the program still reads keys after coming back
  ASSERT_TRUE(tmux.WaitForText("$", kWaitMs));
  for (int waited = 0; waited < kWaitMs && tmux.Format("#{cursor_flag}") != "1"; waited += 20)
    usleep(20 * 1000);
  EXPECT_EQ(tmux.Format("#{cursor_flag} #{mouse_any_flag} #{mouse_sgr_flag} #{wrap_flag}"),
            "1 0 0 1");
}

// ---- A complete run ----

testdb::Person Person(const std::string& id, const std::string& name1, const std::string& name2,
                      const std::string& sex, const std::string& ref1 = "") {
  testdb::Person p;
  p.id = id;
  p.name1 = name1;
  p.name2 = name2;
  p.sex = sex;
  p.refs[0] = ref1;
  return p;
}

class CompleteRunTest : public TerminalTest {
 protected:
  void SetUp() override {
    TerminalTest::SetUp();
    if (IsSkipped()) return;
    testdb::WriteDatabase(
        dir_.path,
        {Person("1", "DURAND", "Jean Pierre", "M", "1"), Person("2", "MARTIN", "Marie", "F", "1"),
         Person("3", "DURAND", "Luc", "M")},
        {{"1", "2", "12/05/1870", "Lyon"}});
    testdb::InstallNextProgram(dir_.path);
  }

  // Runs the program to its end in a pane of the given size; the rows the user sees of the
  // 80 x 25 screen, each cut to its 80 columns.
  std::vector<std::string> RunAndReadScreen(TmuxSession& tmux, int row_offset, int col_offset) {
    EXPECT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
    EXPECT_EQ(testdb::ReadBytes(dir_.File("TAVINEL4.RAN")), "started\n");
    const std::vector<std::string> lines = tmux.Lines();
    std::vector<std::string> screen;
    for (int row = 1; row <= 25; ++row) {
      const size_t index = static_cast<size_t>(row - 1 + row_offset);
      screen.push_back(index < lines.size() ? Columns(lines[index], col_offset + 1, 80) : "");
    }
    return screen;
  }

  void ExpectFinalScreen(const std::vector<std::string>& screen) {
    const std::string shade = Glyphs("\xb2");
    EXPECT_EQ(screen[0], shade + " " + std::string(21, ' ') +
                             Glyphs("Cr\x82"
                                    "ation des Fichiers Temporaires") +
                             std::string(22, ' ') + " " + shade);
    EXPECT_EQ(screen[24], shade + " " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                              std::string(25, ' ') + " " + shade);
    // The progress window as the export left it.
    EXPECT_EQ(Columns(screen[3], 4, 74), Glyphs("\xda" + std::string(26, '\xc4')) +
                                             " OPERATIONS EN COURS " +
                                             Glyphs(std::string(25, '\xc4') + "\xbf"));
    EXPECT_EQ(Columns(screen[5], 32, 18), "Lecture GEDCOM.DAT");
    EXPECT_EQ(Columns(screen[7], 13, 57), Glyphs("Ecriture Du Fichier Temporaire pour la Cr\x82"
                                                 "ation des Index"));
    EXPECT_EQ(Columns(screen[8], 31, 21), "en cours patience ...");
    EXPECT_EQ(Columns(screen[15], 15, 52), std::string(13, ' ') +
                                               Glyphs("Personnes trait\x82"
                                                      "es : 3 / 3") +
                                               std::string(13, ' '));
    EXPECT_EQ(Columns(screen[17], 7, 68), Glyphs(std::string(68, '\xdb')));
    EXPECT_EQ(Columns(screen[12], 15, 52),
              std::string(21, ' ') + "DURAND Luc" + std::string(21, ' '));
  }
};

TEST_F(CompleteRunTest, FinalScreenInAnExactlySizedTerminal) {
  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ExpectFinalScreen(RunAndReadScreen(tmux, 0, 0));
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(testdb::ReadBytes(dir_.File("GEDCOM.txt")).size(), 3u * 974u);
  const testtmux::PaneExit exit = FinishShell(tmux);
  EXPECT_EQ(exit.status, 0);  // the stand-in's
}

TEST_F(CompleteRunTest, FinalScreenCentredInALargerTerminalWithTheBorderAround) {
  TmuxSession tmux(100, 30, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ExpectFinalScreen(RunAndReadScreen(tmux, 2, 10));
  // Around the screen, every cell is blank in the border colour, EGA colour 49 (#5555AA), as a
  // user of this tmux sees it.
  const std::vector<std::vector<testtmux::ShownCell>> shown = tmux.CellsAsShown();
  ASSERT_EQ(shown.size(), 30u);
  for (int row = 0; row < 30; ++row) {
    ASSERT_EQ(shown[row].size(), 100u) << row;
    for (int col = 0; col < 100; ++col) {
      if (row >= 2 && row < 27 && col >= 10 && col < 90) continue;
      ASSERT_EQ(shown[row][col].glyph, " ") << row << "," << col;
      ASSERT_EQ(shown[row][col].bg, "#5555aa") << row << "," << col;
    }
  }
  EXPECT_EQ(shown[2][10].glyph, Glyphs("\xb2"));
  EXPECT_EQ(shown[2][10].bg, "#aaaaaa");
  // The step name blinks, the title does not.
  std::vector<std::string> coloured;
  std::istringstream in(tmux.Capture(true));
  for (std::string line; std::getline(in, line);) coloured.push_back(line);
  ASSERT_EQ(coloured.size(), 30u);
  EXPECT_NE(coloured[2].find("\x1b[5m"), std::string::npos) << "step name not blinking";
  EXPECT_EQ(coloured[26].find("\x1b[5m"), std::string::npos) << "title blinking";
  EXPECT_NE(coloured[26].find("38;2;0;0;0m"), std::string::npos) << "title not black";
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(FinishShell(tmux).status, 0);
}

// The bundled sample with its stand-in next program, as a user runs it: the stand-in's line goes
// below the screen when there is room for it and its line end, else on the window's last row,
// so that the frame stays whole.
TEST_F(TerminalTest, TheSamplesStandInLeavesTheFrameWhole) {
  for (const char* name : {"GEDCOM.INX", "GEDCOM.DAT", "GEDCOM.IFX", "GEDCOM.DFT", "Tavinel4"}) {
    const std::string to = dir_.File(name);
    testdb::WriteBytes(
        to, testdb::ReadBytes(std::string(GEDCOM_SOURCE_DIR "/examples/famille/") + name));
  }
  ::chmod(dir_.File("Tavinel4").c_str(), 0755);
  const std::string said = "Tavinel4 : GEDCOM.txt re\xc3\xa7u, 32 lignes.";  // 38 columns
  const struct {
    int width, height;
    int row_offset, col_offset;  // of the screen
    int said_row, said_col;      // 1-based, in the pane
  } cases[] = {{80, 25, 0, 0, 20, 5 + 17}, {100, 30, 2, 10, 28, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    std::remove(dir_.File("modes-after.txt").c_str());
    TmuxSession tmux(c.width, c.height, CommandRecordingModes(), dir_.path, kEnv);
    ASSERT_TRUE(tmux.ok()) << tmux.error();
    ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
    const std::vector<std::string> lines = tmux.Lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(c.height));
    auto screen_row = [&](int row) {
      return Columns(lines[static_cast<size_t>(row - 1 + c.row_offset)], c.col_offset + 1, 80);
    };
    const std::string shade = Glyphs("\xb2");
    EXPECT_EQ(screen_row(1), shade + " " + std::string(21, ' ') +
                                 Glyphs("Cr\x82"
                                        "ation des Fichiers Temporaires") +
                                 std::string(22, ' ') + " " + shade);
    EXPECT_EQ(screen_row(25), shade + " " + std::string(25, ' ') + "GEDCOM => CREATION DE SITE" +
                                  std::string(25, ' ') + " " + shade);
    EXPECT_EQ(Columns(screen_row(18), 7, 68), Glyphs(std::string(68, '\xdb')));
    EXPECT_EQ(Columns(lines[static_cast<size_t>(c.said_row - 1)], c.said_col, 38), said);
    ExpectRestored(tmux, dir_);
    EXPECT_EQ(FinishShell(tmux).status, 0);
  }
}

}  // namespace

namespace {

std::string TrimmedRight(const std::string& text) {
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The fatal report's band at the bottom of a 25-row pane: its first row, and the report it
// shows with its rows joined again by the spaces they were broken at.
struct FatalBand {
  int top = -1;  // 0-based
  std::string report;
};
FatalBand ReadFatalBand(const std::vector<std::string>& lines) {
  FatalBand band;
  EXPECT_EQ(lines.size(), 25u);
  if (lines.size() != 25u) return band;
  EXPECT_EQ(lines[24], " Hit any key to return to system" + std::string(48, ' '));
  int top = 23;
  for (; top > 0 && lines[top] != std::string(80, ' '); --top) {
    EXPECT_EQ(lines[top].substr(0, 1), " ") << "row " << top + 1;
    band.report =
        TrimmedRight(lines[top].substr(1)) + (band.report.empty() ? "" : " " + band.report);
  }
  EXPECT_LT(top, 23) << "no report row";
  band.top = top;
  return band;
}

// A fatal report after the export (the next program is missing) on a band of its own at the
// bottom: above it the screen is exactly what a complete run leaves; in it a blank row, the
// report on rows of its own from column 2, and the prompt alone on the last row, bright white
// on red.
TEST_F(CompleteRunTest, AFatalReportIsShownOnABandOfItsOwnUnderTheScreen) {
  std::vector<std::string> complete;
  {
    TmuxSession reference(80, 25, CommandRecordingModes(), dir_.path, kEnv);
    ASSERT_TRUE(reference.ok()) << reference.error();
    complete = RunAndReadScreen(reference, 0, 0);
    FinishShell(reference);
  }
  ASSERT_EQ(std::remove(dir_.File("TAVINEL4.EXE").c_str()), 0);
  std::remove(dir_.File("modes-after.txt").c_str());

  TmuxSession tmux(80, 25, CommandRecordingModes(), dir_.path, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  const std::vector<std::string> lines = tmux.Lines();
  const FatalBand band = ReadFatalBand(lines);
  ASSERT_GT(band.top, 0);
  const int top = band.top;
  EXPECT_EQ(band.report,
            "File not found: GEDCOM.txt was written, but the next program Tavinel4 (TAVINEL4.EXE) "
            "is not in " +
                dir_.path);
  for (int row = 0; row < top; ++row) EXPECT_EQ(lines[row], complete[row]) << "row " << row + 1;

  std::vector<std::string> coloured;
  std::istringstream in(tmux.Capture(true));
  for (std::string line; std::getline(in, line);) coloured.push_back(line);
  ASSERT_EQ(coloured.size(), 25u);
  // The band's colours are set where it starts and hold to the last row.
  EXPECT_NE(coloured[top].find("48;2;170;0;0"), std::string::npos) << coloured[top];
  EXPECT_NE(coloured[top].find("38;2;255;255;255"), std::string::npos) << coloured[top];
  for (int row = top + 1; row < 25; ++row)
    EXPECT_EQ(coloured[row].find('\x1b'), std::string::npos) << "row " << row + 1;
  tmux.SendKeys({"x"});
  ASSERT_TRUE(WaitForProgramEnd(dir_, kWaitMs)) << tmux.Capture();
  ExpectRestored(tmux, dir_);
  EXPECT_EQ(FinishShell(tmux).status, 1);
}

// A directory name with controls in it (ESC, C1 both as U+009B and as a raw byte, DEL) and
// an accent: on the screen the controls are written out as on standard error, and the accent
// is shown as the name has it.
TEST_F(TerminalTest, AControlInANameIsWrittenOutOnTheScreenAndAnAccentStays) {
  const std::string sub = dir_.path +
                          "/bad\x1b[2J\xc2\x9b"
                          "31m\x9bx\x7f-\xc3\xa9t\xc3\xa9";
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  TmuxSession tmux(80, 25, CommandRecordingModes(), sub, kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Hit any key to return to system", kWaitMs)) << tmux.Capture();
  EXPECT_EQ(ReadFatalBand(tmux.Lines()).report,
            "File not found: GEDCOM.INX is not in " + dir_.path +
                "/bad\\x1b[2J\\xc2\\x9b31m\\x9bx\\x7f-\xc3\xa9t\xc3\xa9");
  tmux.SendKeys({"x"});
  for (int waited = 0; waited < kWaitMs && testdb::ReadBytes(sub + "/modes-after.txt").empty();
       waited += 20)
    usleep(20 * 1000);
  EXPECT_EQ(FinishShell(tmux).status, 1);
}

}  // namespace
