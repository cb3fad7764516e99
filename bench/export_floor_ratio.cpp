// The headless export against its I/O floor (bench/export_floor.cpp): both run as whole
// processes, alternately, on the same generated databases of 0, 100, 1000 and 1500 persons (a
// header of 1500 exports 1000 and reads a key table of 1500), each handing over to the same
// do-nothing next program. Prints the median time of each, the ratio of whole runs, the ratio of
// the cost per person above the empty run, and checks that both wrote the same GEDCOM.txt.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/generated_family.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kRuns = 31;

double RunMs(const char* binary, const std::string& dir) {
  return testdb::TimedDetachedRunMs(binary, dir);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Medians {
  double program = 0, floor = 0;
  bool same_output = false;
};

Medians Measure(int persons) {
  testdb::TempDir dir;
  testdb::WriteGeneratedDatabase(dir.path, persons);
  // The same next program for both: one that does nothing.
  ::unlink(dir.File("TAVINEL4.EXE").c_str());
  testdb::WriteBytes(dir.File("TAVINEL4.EXE"), testdb::ReadBytes("/bin/true"));
  ::chmod(dir.File("TAVINEL4.EXE").c_str(), 0755);

  Medians m;
  if (RunMs(EXPORT_FLOOR_BINARY, dir.path) < 0) return m;
  const std::string floor_output = testdb::ReadBytes(dir.File("GEDCOM.txt"));
  if (RunMs(GEDCOM_TXT_BINARY, dir.path) < 0) return m;
  m.same_output = testdb::ReadBytes(dir.File("GEDCOM.txt")) == floor_output;

  std::vector<double> program, floor;
  for (int run = 0; run < kRuns; ++run) {
    program.push_back(RunMs(GEDCOM_TXT_BINARY, dir.path));
    floor.push_back(RunMs(EXPORT_FLOOR_BINARY, dir.path));
  }
  m.program = Median(program);
  m.floor = Median(floor);
  return m;
}

}  // namespace

int main() {
  std::printf("headless export against its I/O floor, median of %d alternate runs\n", kRuns);
  std::printf("%8s %12s %12s %12s %18s  %s\n", "persons", "program ms", "floor ms", "ratio",
              "per-person ratio", "output");
  const Medians empty = Measure(0);
  bool ok = empty.same_output;
  std::printf("%8d %12.2f %12.2f %12.2f %18s  %s\n", 0, empty.program, empty.floor,
              empty.program / empty.floor, "-", empty.same_output ? "same" : "DIFFERENT");
  for (int persons : {100, 1000, 1500}) {
    const Medians m = Measure(persons);
    ok = ok && m.same_output;
    const double per_person = (m.program - empty.program) / (m.floor - empty.floor);
    std::printf("%8d %12.2f %12.2f %12.2f %18.2f  %s\n", persons, m.program, m.floor,
                m.program / m.floor, per_person, m.same_output ? "same" : "DIFFERENT");
  }
  std::printf("targets: ratio at most 1.2 at 100, 1000 and 1500 persons; at most 1.3 at 0\n");
  return ok ? 0 : 1;
}
