// The whole road as a user runs it, for a 100,000-person tree and for one of 2,157 (the .ged of
// testdb::GeneratedGedcom): gedcom-import FILE.ged DIR, gedcom-txt in DIR (handing over to a
// stand-in next program that exits at once), gedcom-site in DIR, each a whole process without a
// terminal (standard streams on /dev/null, its own session), in a fresh folder for each run.
// Prints the median wall time and peak memory (the child's ru_maxrss) of each step beside the
// targets, and the site's size. Then, where gramps is on PATH, the 2,157-person .ged through
// Gramps (its own database creation and import, then its narrated web site), with HOME and the
// XDG folders in a temporary folder so that nothing of the user's settings is read or written,
// and the ratios of our steps to its. It prints figures only and asserts nothing about time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/database_writer.h"
#include "tests/support/generated_family.h"
#include "tests/support/next_program.h"
#include "tests/support/run_binary.h"
#include "tests/support/temp_dir.h"

namespace {

// The runs of one step: the median of their times and of their peaks.
struct Step {
  std::vector<double> ms;
  std::vector<long> peak_kb;
  bool failed = false;

  void Add(const testdb::TimedRun& run) {
    failed |= run.status != 0;
    ms.push_back(run.ms);
    peak_kb.push_back(run.peak_kb);
  }
  double Seconds() const { return Median(ms) / 1000.0; }
  double PeakMb() const { return Median(peak_kb) / 1024.0; }

  template <typename T>
  static double Median(std::vector<T> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(v[v.size() / 2]);
  }
};

struct FolderSize {
  long files = 0, folders = 0;
  double mb = 0;
};

FolderSize SizeOf(const std::string& folder) {
  FolderSize size;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec)) {
    if (e.is_directory()) {
      ++size.folders;
    } else if (e.is_regular_file()) {
      ++size.files;
      size.mb += static_cast<double>(e.file_size()) / 1e6;
    }
  }
  return size;
}

// "met" or "missed" for a step against its aim of seconds and megabytes.
const char* Verdict(const Step& step, double seconds, double mb) {
  return step.Seconds() < seconds && step.PeakMb() < mb ? "met" : "missed";
}

void PrintStep(const char* what, const Step& step, const std::string& aim = "") {
  std::printf("  %-34s %8.3f s %9.1f MB%s%s\n", what, step.Seconds(), step.PeakMb(),
              aim.empty() ? "" : "   ", aim.c_str());
}

struct Road {
  Step import, txt, site;
  FolderSize site_size;
  bool ok = false;
  double Seconds() const { return import.Seconds() + txt.Seconds() + site.Seconds(); }
};

// `runs` whole roads over the .ged at `ged`, each in a fresh folder.
Road OurRoad(const std::string& ged, int runs) {
  Road road;
  for (int run = 0; run < runs; ++run) {
    testdb::TempDir dir;
    road.import.Add(testdb::TimedDetachedRun({GEDCOM_IMPORT_BINARY, ged, dir.path}, dir.path));
    testdb::InstallNextProgram(dir.path);
    road.txt.Add(testdb::TimedDetachedRun({GEDCOM_TXT_BINARY}, dir.path));
    road.site.Add(testdb::TimedDetachedRun({GEDCOM_SITE_BINARY}, dir.path));
    if (run + 1 == runs) road.site_size = SizeOf(dir.File("site"));
  }
  road.ok = !road.import.failed && !road.txt.failed && !road.site.failed;
  return road;
}

void PrintRoad(int persons, double ged_mb, const Road& road, bool with_aims) {
  std::printf("%d persons (.ged of %.1f MB):\n", persons, ged_mb);
  if (!road.ok) {
    std::printf("  a step failed (import %s, export %s, site %s)\n",
                road.import.failed ? "failed" : "ok", road.txt.failed ? "failed" : "ok",
                road.site.failed ? "failed" : "ok");
    return;
  }
  char aim[96] = "";
  if (with_aims)
    std::snprintf(aim, sizeof aim, "aim < 2 s, < 300 MB: %s", Verdict(road.import, 2, 300));
  PrintStep("import   gedcom-import FILE.ged DIR", road.import, aim);
  PrintStep("export   gedcom-txt", road.txt);
  if (with_aims)
    std::snprintf(aim, sizeof aim, "aim < 10 s, < 1 GB: %s", Verdict(road.site, 10, 1024));
  PrintStep("site     gedcom-site", road.site, aim);
  std::printf("  %-34s %8.3f s\n", "road     import + export + site", road.Seconds());
  std::printf("  the site: %ld files in %ld folders, %.1f MB\n", road.site_size.files,
              road.site_size.folders, road.site_size.mb);
}

struct Gramps {
  Step import, report;
  FolderSize web;
  bool ok = false;
};

// `runs` imports into new Gramps databases, then `runs` narrated web sites of the last one.
Gramps GrampsRoad(const std::string& gramps, const std::string& ged, int runs) {
  testdb::TempDir home;
  const std::vector<std::string> env = {"HOME=" + home.path,
                                        "XDG_CONFIG_HOME=" + home.File(".config"),
                                        "XDG_CACHE_HOME=" + home.File(".cache"),
                                        "XDG_DATA_HOME=" + home.File(".local/share"), "GRAMPSHOME"};
  Gramps g;
  std::string db;
  for (int run = 0; run < runs; ++run) {
    db = "road" + std::to_string(run);
    g.import.Add(testdb::TimedDetachedRun({gramps, "-y", "-C", db, "-i", ged}, home.path, env));
  }
  for (int run = 0; run < runs; ++run) {
    const std::string web = home.File("web" + std::to_string(run));
    g.report.Add(testdb::TimedDetachedRun(
        {gramps, "-y", "-O", db, "-a", "report", "-p", "name=navwebpage,target=" + web}, home.path,
        env));
    if (run + 1 == runs) g.web = SizeOf(web);
  }
  g.ok = !g.import.failed && !g.report.failed && g.web.files > 0;
  return g;
}

// This process's resident memory now: the floor of every child's ru_maxrss, which counts the
// pages a forked child shares with its parent before exec.
double ResidentMb() {
  long pages = 0, resident = 0;
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1048576.0;
}

}  // namespace

int main() {
  std::printf(
      "The whole road as a user runs it: whole processes without a terminal, a fresh folder for\n"
      "each run; the median of 2 runs for 100,000 persons, of 3 for 2,157. A peak may include\n"
      "up to the %.1f MB of this benchmark that the child shares until it starts its program.\n",
      ResidentMb());
  testdb::TempDir input;
  int status = 0;
  for (const int persons : {100000, 2157}) {
    const std::string ged = input.File("arbre-" + std::to_string(persons) + ".ged");
    double ged_mb = 0;
    {  // not held during the runs: a child's peak counts what it shares with this process
      const std::string text = testdb::GeneratedGedcom(persons);
      testdb::WriteBytes(ged, text);
      ged_mb = static_cast<double>(text.size()) / 1e6;
    }
    std::fflush(stdout);
    const Road ours = OurRoad(ged, persons == 100000 ? 2 : 3);
    PrintRoad(persons, ged_mb, ours, persons == 100000);
    if (!ours.ok) status = 1;
    if (persons != 2157 || !ours.ok) continue;

    const std::string gramps = testdb::ProgramOnPath("gramps");
    if (gramps.empty()) {
      std::printf("Gramps: gramps is not on PATH, the comparison is skipped.\n");
      continue;
    }
    std::printf("Gramps (%s) on the same .ged, median of 3:\n", gramps.c_str());
    std::fflush(stdout);
    const Gramps g = GrampsRoad(gramps, ged, 3);
    if (!g.ok) {
      std::printf("  Gramps failed (import %s, report %s, %ld files written)\n",
                  g.import.failed ? "failed" : "ok", g.report.failed ? "failed" : "ok",
                  g.web.files);
      status = 1;
      continue;
    }
    PrintStep("import   gramps -y -C DB -i FILE.ged", g.import);
    PrintStep("report   gramps ... name=navwebpage", g.report);
    std::printf("  its site: %ld files in %ld folders, %.1f MB\n", g.web.files, g.web.folders,
                g.web.mb);
    const double site_ratio = g.report.Seconds() / ours.site.Seconds();
    std::printf("  our site against its report: %.0f times faster (aim: at least 50): %s\n",
                site_ratio, site_ratio >= 50 ? "met" : "missed");
    std::printf(
        "  our road (import + export + site) against its import + report: %.0f times "
        "faster\n",
        (g.import.Seconds() + g.report.Seconds()) / ours.Seconds());
  }
  return status;
}
