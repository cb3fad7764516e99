// What the export sends to terminals of every size, through the real binary on a
// pseudo-terminal: the first frame is the painted screen, and a huge reported size (or none at
// all) costs no more than the 80 x 25 screen, in bytes and in memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "tests/support/database_writer.h"
#include "tests/support/next_program.h"
#include "tests/support/pty_process.h"
#include "tests/support/sample_family.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

constexpr int kWaitMs = 20000;

// The address sanitizer reserves terabytes of address space: no memory cap can apply to it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryCapPossible = false;
#else
constexpr bool kMemoryCapPossible = true;
#endif

class TerminalSizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testdb::SampleDatabase db = testdb::SampleFamily();
    testdb::WriteDatabase(dir_.path, db.persons, db.families);
    testdb::InstallNextProgram(dir_.path);
  }

  // Runs the export to its hand-over on a terminal of rows x cols, its address space capped at
  // 64 MiB where that is possible; what it sent.
  std::string RunExport(int rows, int cols) {
    const std::string script = dir_.File("capped-export");
    testdb::WriteBytes(script, std::string("#!/bin/sh\n") +
                                   (kMemoryCapPossible ? "ulimit -v 65536 || exit 125\n" : "") +
                                   "exec " + testtmux::ShellQuote(GEDCOM_TXT_BINARY) + "\n");
    ::chmod(script.c_str(), 0755);
    testpty::PtyProcess program(script, dir_.path, rows, cols);
    EXPECT_GT(program.pid, 0);
    EXPECT_TRUE(program.ReadToEnd(kWaitMs)) << "still running";
    const int status = program.Wait(kWaitMs);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(testdb::ReadBytes(dir_.File("TAVINEL4.RAN")), "started\n") << "no hand-over";
    EXPECT_EQ(testdb::ReadBytes(dir_.File("GEDCOM.txt")).size(), 32u * 974u);
    return program.output;
  }

  testdb::TempDir dir_;
};

// The modes, then at once the painted frame: no blank screen is drawn first and then painted
// over, and the whole run stays within a few kilobytes even in a large terminal.
TEST_F(TerminalSizeTest, TheFirstFrameIsThePaintedScreen) {
  const std::string dark_shade = "\xe2\x96\x93";  // the frame's first cell
  for (const auto& [rows, cols] : {std::pair{25, 80}, std::pair{60, 200}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const std::string out = RunExport(rows, cols);
    // Before the frame's first cell: only modes, moves, colours and erasing, no blank cell.
    const std::string before_frame = out.substr(0, out.find(dark_shade));
    EXPECT_EQ(before_frame.find(' '), std::string::npos) << before_frame.size() << " bytes";
    EXPECT_LT(out.size(), 10000u);
  }
}

// A terminal that reports a huge size costs what an 80 x 25 one does, plus the sequences that
// erase the border area; one that reports no size is taken for 80 x 25.
TEST_F(TerminalSizeTest, AHugeOrMissingSizeCostsNoMoreThanTheScreen) {
  const struct {
    int rows, cols;
    const char* leave_row;  // where the cursor is left: the row below the screen
  } cases[] = {{65535, 65535, "\x1b[32781H"}, {10000, 10000, "\x1b[5013H"}, {0, 0, "\x1b[25H"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    const std::string out = RunExport(c.rows, c.cols);
    EXPECT_LT(out.size(), 12000u);
    // The cursor move below the screen is the last thing written but the question that lets the
    // program tell where the terminal's pending input ends.
    const std::string leave_row = std::string(c.leave_row) + "\x1b[c";
    ASSERT_GE(out.size(), leave_row.size());
    EXPECT_EQ(out.substr(out.size() - leave_row.size()), leave_row);
  }
}

}  // namespace
