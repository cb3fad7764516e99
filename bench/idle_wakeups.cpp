// How often a dialog that waits for the user wakes up: outils on a pseudo-terminal of its own,
// left alone for 5 s in its menu, an alert, the Republican converter's first list and the file
// picker, and gedcom-txt in its fatal wait ("Hit any key"). Wake-ups are the times the kernel
// scheduled the process in (the third field of /proc/<pid>/schedstat), and the voluntary context
// switches of /proc/<pid>/status; the CPU time is the first field of schedstat. An idle dialog
// should block until input arrives: at most one wake-up a second. An argument names another outils
// to measure (an older build, say).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/pty_process.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kIdleSeconds = 5;
constexpr int kWaitMs = 10000;

struct Sample {
  long long cpu_ns = 0, timeslices = 0, voluntary = 0;
};

Sample Read(pid_t pid) {
  Sample s;
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long waiting = 0;
  schedstat >> s.cpu_ns >> waiting >> s.timeslices;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
      std::istringstream(line.substr(24)) >> s.voluntary;
  return s;
}

// Reads (and throws away) what the program draws meanwhile, so that it never blocks on a full
// terminal; the idle time starts once the dialog has drawn itself.
bool MeasureIdle(testpty::PtyProcess& program, const char* what) {
  program.DrainToEnd(500);  // the last frames of the dialog's first display
  const Sample before = Read(program.pid);
  const auto start = std::chrono::steady_clock::now();
  program.DrainToEnd(kIdleSeconds * 1000);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const Sample after = Read(program.pid);
  if (after.timeslices == 0) {
    std::fprintf(stderr, "cannot read /proc/%d/schedstat\n", static_cast<int>(program.pid));
    return false;
  }
  const double wakeups = static_cast<double>(after.timeslices - before.timeslices);
  std::printf(
      "  %-28s %6.0f wake-ups in %.1f s = %6.1f a second (%lld voluntary switches), "
      "%6.2f ms CPU\n",
      what, wakeups, seconds, wakeups / seconds, after.voluntary - before.voluntary,
      static_cast<double>(after.cpu_ns - before.cpu_ns) / 1e6);
  std::fflush(stdout);
  return true;
}

// Types keys; what the program draws from then on is searched by Expect.
void Send(testpty::PtyProcess& program, const std::string& keys) {
  program.output.clear();
  program.Type(keys);
}

// The renderer sends only the cells that change, so the texts looked for are ones drawn on
// cells that held something else (a new window's interior).
bool Expect(testpty::PtyProcess& program, const std::string& text) {
  if (program.ReadUntil(text, kWaitMs)) return true;
  std::fprintf(stderr, "outils did not show \"%s\"\n", text.c_str());
  return false;
}

// A left click in SGR mouse reports, pressed and released a moment apart as a hand does.
void Click(testpty::PtyProcess& program, int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  program.Type("\x1b[<0;" + at + "M");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  program.Type("\x1b[<0;" + at + "m");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

}  // namespace

int main(int argc, char** argv) {
  const char* const outils = argc > 1 ? argv[1] : OUTILS_BINARY;
  testdb::TempDir dir;
  for (const char* name : {"LETTRE.TXT", "NOTES.DOC", "famille.ged"})
    std::ofstream(dir.File(name)) << "x\n";
  testpty::PtyProcess program(outils, dir.path, 25, 80);
  if (program.pid < 0) {
    std::fprintf(stderr, "cannot start %s on a pseudo-terminal\n", outils);
    return 1;
  }
  std::printf("outils left alone for %d s in each dialog, 80 x 25:\n", kIdleSeconds);

  if (!Expect(program, "Choisissez un outil.") || !MeasureIdle(program, "menu")) return 1;

  Send(program, "1");  // the output device question: an alert
  if (!Expect(program, "Imprimante") || !MeasureIdle(program, "alert")) return 1;
  Send(program, "\x1b");
  program.DrainToEnd(500);  // back in the menu

  Send(program, "3");  // the converter's year list, waiting for the mouse
  if (!Expect(program, "AN XIV") || !MeasureIdle(program, "converter (year list)")) return 1;
  program.output.clear();
  Click(program, 5, 8);  // AN I
  if (!Expect(program, "Fructidor")) return 1;
  program.output.clear();
  Click(program, 5, 25);  // Vendemiaire
  if (!Expect(program, "30")) return 1;
  program.output.clear();
  Click(program, 6, 47);  // day 1
  if (!Expect(program, "22/09/1792")) return 1;
  Send(program, "x");
  program.DrainToEnd(500);

  Send(program, "4");  // the file picker
  if (!Expect(program, "Valider") || !MeasureIdle(program, "file picker")) return 1;
  Send(program, "\x1b");
  program.DrainToEnd(500);

  Send(program, "\x1b");  // the exit question, then "Non": the end
  if (!Expect(program, "Pas de regrets")) return 1;
  Send(program, "\r");
  program.DrainToEnd(kWaitMs);
  program.Wait(kWaitMs);

  // An empty directory: "File not found", then the wait for a key.
  testdb::TempDir empty;
  testpty::PtyProcess step(GEDCOM_TXT_BINARY, empty.path, 25, 80);
  if (step.pid < 0 || !Expect(step, "Hit any key") || !MeasureIdle(step, "gedcom-txt, fatal wait"))
    return 1;
  step.Type("x");
  step.DrainToEnd(kWaitMs);
  step.Wait(kWaitMs);
  return 0;
}
