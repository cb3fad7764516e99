// A signal in the middle of an export, for every signal whose default action ends the process,
// on a terminal and without one (a script, cron, output to a file): the terminal goes back to
// its normal modes, the previous GEDCOM.txt is still there, no temporary file is left, the next
// program does not run, and the process ends by that very signal. (A SIGXFSZ that the program's
// own write raises is the "Disk full" of a file-size limit instead: file_size_limit_test.cpp.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/background_run.h"
#include "tests/support/database_writer.h"
#include "tests/support/e2e_shell.h"
#include "tests/support/next_program.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux_session.h"

namespace {

using testdb::Person;

struct SignalCase {
  const char* name;
  int signal;
};

const SignalCase kEndingSignals[] = {
    {"SIGHUP", SIGHUP},   {"SIGINT", SIGINT},       {"SIGQUIT", SIGQUIT},     {"SIGILL", SIGILL},
    {"SIGTRAP", SIGTRAP}, {"SIGABRT", SIGABRT},     {"SIGBUS", SIGBUS},       {"SIGFPE", SIGFPE},
    {"SIGUSR1", SIGUSR1}, {"SIGSEGV", SIGSEGV},     {"SIGUSR2", SIGUSR2},     {"SIGPIPE", SIGPIPE},
    {"SIGALRM", SIGALRM}, {"SIGTERM", SIGTERM},     {"SIGSTKFLT", SIGSTKFLT}, {"SIGXCPU", SIGXCPU},
    {"SIGXFSZ", SIGXFSZ}, {"SIGVTALRM", SIGVTALRM}, {"SIGPROF", SIGPROF},     {"SIGIO", SIGIO},
    {"SIGPWR", SIGPWR},   {"SIGSYS", SIGSYS},       {"SIGRTMIN", 0},          {"SIGRTMAX", -1},
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

// In a sanitizer build the sanitizer's own handler of the faults is the disposition the program
// found at its start, so it is the one the program hands such a signal on to: that handler
// reports and exits with its own status instead of ending the process by the signal.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif
bool EndsByTheSignal(int sig) {
  return !(kSanitized && (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE));
}

// The real-time signals' numbers are known only at run time.
int SignalNumber(const SignalCase& c) {
  return c.signal == 0 ? SIGRTMIN : c.signal == -1 ? SIGRTMAX : c.signal;
}

class SignalDuringExport : public ::testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override {
    std::vector<Person> persons;
    for (int i = 1; i <= 400; ++i) persons.push_back({std::to_string(i), "N", "", "", "", {}, "M"});
    testdb::WriteDatabase(dir_.path, persons, {});
    testdb::InstallNextProgram(dir_.path);
    testdb::WriteBytes(dir_.File("GEDCOM.txt"), kPrevious);
  }

  bool HasTemporaryFile() const {
    for (const auto& name : dir_.Entries())
      if (name.find(".GEDCOM.txt.") != std::string::npos) return true;
    return false;
  }

  void ExpectNothingChanged() const {
    EXPECT_EQ(testdb::ReadBytes(dir_.File("GEDCOM.txt")), kPrevious);
    EXPECT_FALSE(HasTemporaryFile()) << "temporary file left";
    EXPECT_TRUE(testdb::ReadBytes(dir_.File("TAVINEL4.RAN")).empty()) << "the next program ran";
  }

  static constexpr const char* kPrevious = "previous export\r\n";
  testdb::TempDir dir_;
};

TEST_P(SignalDuringExport, OnATerminal) {
  if (!testtmux::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  const int sig = SignalNumber(GetParam());
  testtmux::TmuxSession tmux(
      80, 25, teste2e::CommandRecordingModes("ulimit -c 0; ", "", SLOW_EXPORT_BINARY), dir_.path,
      teste2e::kEnv);
  ASSERT_TRUE(tmux.ok()) << tmux.error();
  ASSERT_TRUE(tmux.WaitForText("Personnes trait", teste2e::kWaitMs)) << tmux.Capture();
  teste2e::ExpectOwnModes(tmux);
  const int pid = std::stoi(testdb::ReadBytes(dir_.File("export.pid")));
  ASSERT_EQ(kill(pid, sig), 0);
  ASSERT_TRUE(teste2e::WaitForProgramEnd(dir_, teste2e::kWaitMs)) << tmux.Capture();
  teste2e::ExpectRestored(tmux, dir_);
  ExpectNothingChanged();
  const testtmux::PaneExit exit = teste2e::FinishShell(tmux);
  ASSERT_TRUE(exit.dead);
  if (EndsByTheSignal(sig)) {
    EXPECT_EQ(exit.status, 128 + sig) << "not ended by the signal";
  }
}

TEST_P(SignalDuringExport, WithoutATerminal) {
  const int sig = SignalNumber(GetParam());
  testdb::BackgroundRun run(SLOW_EXPORT_BINARY, dir_.path);
  ASSERT_GT(run.pid, 0);
  // Part-way: the temporary file is there and the export is slowed down for seconds.
  for (int waited = 0; waited < teste2e::kWaitMs && !HasTemporaryFile(); waited += 10)
    usleep(10 * 1000);
  ASSERT_TRUE(HasTemporaryFile()) << "the export did not start";
  usleep(100 * 1000);
  ASSERT_EQ(kill(run.pid, sig), 0);
  const int status = run.Wait(teste2e::kWaitMs);
  ASSERT_NE(status, -1) << "still running after the signal";
  ExpectNothingChanged();
  if (!EndsByTheSignal(sig)) return;
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "wait status " << status;
  EXPECT_EQ(testdb::ReadBytes(dir_.File("output.txt")), "");
}

INSTANTIATE_TEST_SUITE_P(EveryEndingSignal, SignalDuringExport, ::testing::ValuesIn(kEndingSignals),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
