// How long the site builder takes for 1000 persons (the export's limit): the whole build as the
// program runs it (GEDCOM.txt read and checked, pages made, the folder written with every file
// flushed to disk, swapped in over the previous site), and the in-memory part alone (reading the
// lines, the model, the pages). Prints the times; the aim is under 50 ms for the whole build.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "site/build_site.h"
#include "site/gedcom_txt.h"
#include "site/site_model.h"
#include "site/site_pages.h"
#include "tests/support/database_writer.h"
#include "tests/support/gedcom_txt_lines.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int kPersons = 1000;
constexpr int kRuns = 15;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

template <typename Fn>
void Report(const char* what, Fn fn) {
  std::vector<double> runs;
  for (int i = 0; i < kRuns; ++i) {
    const double start = NowMs();
    fn();
    runs.push_back(NowMs() - start);
  }
  std::sort(runs.begin(), runs.end());
  std::printf("  %-44s %7.2f ms median  %7.2f ms best  %7.2f ms worst\n", what,
              runs[runs.size() / 2], runs.front(), runs.back());
}

}  // namespace

int main() {
  testdb::TempDir dir;
  const std::string text = testsite::GedcomTxtText(testsite::GeneratedFamily(kPersons));
  testdb::WriteBytes(dir.File("GEDCOM.txt"), text);
  testdb::ScopedChdir in(dir.path);
  SiteRequest request;
  request.today = CivilDate{2025, 6, 15};

  std::printf("Site of %d persons (GEDCOM.txt of %zu bytes), %d runs each:\n", kPersons,
              text.size(), kRuns);
  size_t bytes = 0, files = 0;
  Report("in memory: lines, model, pages", [&] {
    const GedcomTxt txt = ParseGedcomTxt(text);
    const SiteModel model = BuildSiteModel(txt.persons, false, request.today);
    const std::vector<SiteFile> site = SiteFiles(model, nullptr);
    bytes = 0;
    for (const SiteFile& f : site) bytes += f.bytes.size();
    files = site.size();
  });
  Report("whole build, written and swapped in", [&] { BuildSite(request, nullptr); });
  std::printf("  %zu files, %zu bytes of pages\n", files, bytes);
  return 0;
}
